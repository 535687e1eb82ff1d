#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Content files kept parsed between loads, so a level started again (or the next level of the same
// scene file) does not parse the same text again. Every read still opens the file through all of
// ContentFile's checks and compares its bytes with the text kept: file times are too coarse to tell
// two quick edits of the same size apart, and a read costs little beside a parse. Refused files are
// never kept. Bounded by count and by text held; the file read longest ago goes first.
class DocumentCache {
public:
    static constexpr std::size_t kMaxFiles = 64;
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;  // of text; a larger file is not kept

    using Document = std::shared_ptr<const nlohmann::json>;

    // ContentFile::readJson's checks and messages; nullptr with the error.
    Document read(const std::filesystem::path& root, std::string_view relative, std::string& error);

    std::size_t files() const;
    std::size_t bytes() const;

private:
    struct Entry {
        std::string label;  // root/relative, normalized
        std::string text;
        Document document;
        std::uint64_t lastRead = 0;
    };

    std::vector<Entry>::iterator find(const std::string& label);
    void forget(const std::string& label);
    void forgetLocked(const std::string& label);
    void keep(const std::string& label, std::string text, const Document& document);
    void makeRoomFor(std::size_t size);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;  // few enough to search in turn
    std::size_t bytes_ = 0;
    std::uint64_t reads_ = 0;
};

}  // namespace engine
