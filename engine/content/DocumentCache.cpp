/*
 * Hands out parsed content files and parses again only when the bytes on disk differ from those
 * kept. A read fetches the text first, then looks for an entry with the same label and equal text,
 * and on a miss parses and stores the result. Callers share one constant document, which stays
 * valid after its entry is dropped because they hold a shared_ptr. The mutex guards the entries,
 * the byte total and the read counter; find, forgetLocked and makeRoomFor expect it to be held.
 */
#include "engine/content/DocumentCache.h"

#include "engine/content/ContentFile.h"

#include <algorithm>

namespace engine {

DocumentCache::Document DocumentCache::read(const std::filesystem::path& root, std::string_view relative,
                                            std::string& error) {
    const std::string label = ContentFile::label(root, relative);
    std::string text;
    if (!ContentFile::readText(root, relative, text, error)) return nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = find(label);
        if (it != entries_.end() && it->text == text) {
            it->lastRead = ++reads_;
            return it->document;
        }
    }
    // Parsed without the lock, so a long parse holds up no other reader. Two threads may parse the
    // same file at once; the later keep replaces the entry of the earlier.
    auto parsed = std::make_shared<nlohmann::json>();
    if (!ContentFile::parseJson(text, label, *parsed, error)) {
        forget(label);
        return nullptr;
    }
    Document document = std::move(parsed);
    keep(label, std::move(text), document);
    return document;
}

std::size_t DocumentCache::files() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t DocumentCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::vector<DocumentCache::Entry>::iterator DocumentCache::find(const std::string& label) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.label == label; });
}

void DocumentCache::forget(const std::string& label) {
    std::lock_guard lock(mutex_);
    forgetLocked(label);
}

void DocumentCache::forgetLocked(const std::string& label) {
    if (auto it = find(label); it != entries_.end()) {
        bytes_ -= it->text.size();
        entries_.erase(it);
    }
}

void DocumentCache::keep(const std::string& label, std::string text, const Document& document) {
    std::lock_guard lock(mutex_);
    // Comes before the size test, so a file that has grown too large does not leave its old text
    // behind. The mutex is not recursive, hence forgetLocked and not forget.
    forgetLocked(label);
    if (text.size() > kMaxBytes) return;
    makeRoomFor(text.size());
    bytes_ += text.size();
    entries_.push_back(Entry{label, std::move(text), document, ++reads_});
}

void DocumentCache::makeRoomFor(std::size_t size) {
    // Ends at the latest with an empty list, which is enough because keep has turned away any text
    // above kMaxBytes.
    while (!entries_.empty() && (entries_.size() >= kMaxFiles || bytes_ + size > kMaxBytes)) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.lastRead < b.lastRead;
        });
        bytes_ -= oldest->text.size();
        entries_.erase(oldest);
    }
}

}  // namespace engine
