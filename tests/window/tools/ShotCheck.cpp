// Looks at a screenshot the way a shot file (tests/window/shots/NAME.json) says.
//   portside-shot-check plan SHOT ROOT SCRIPT   writes the window script, prints how to run it
//   portside-shot-check check SHOT PNG OUTPUT RENDERER(yes|no)
//   portside-shot-check moved MOTION PNG1 OUTPUT1 PNG2 OUTPUT2 RENDERER(yes|no)
// A motion file (tests/window/motion/NAME.json) names an "object" shot twice, some frames apart:
//   the second rectangle must have moved or grown by "pixels", and with the renderer the picture
//   inside it must differ from the same place in the first shot by "distance".
// A shot file: {"content": DIR, "scene": NAME (optional: else the first scene, or what args choose),
//   "needsScene": NAME, "args": [...], "size": [W, H], "frames": N, "steps": [script lines after them],
//   "checks": [...] (with the renderer), "checksWithoutRenderer": [...]}.
// Checks, regions as [x, y, w, h] fractions of the picture:
//   {"kind": "not-blank", "minShare": F}: at least that share of pixels differs from the commonest colour
//   {"kind": "color", "region": R, "rgb": [r, g, b], "tolerance": T}: the region's mean colour
//   {"kind": "differs", "what": TEXT, "region": R, "from": [R, ...], "distance": D}: its mean colour is
//     at least D from each other region's
//   {"kind": "panel", "object": PATH, "distance": D}: inside the rectangle the UI model gives PATH
//     differs by at least D from a band around it
// Exit 0 when every check holds, 1 naming each that does not, 2 for a bad shot, 77 to skip.
#include "app/window/PngFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

using json = nlohmann::json;

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1 and y1 excluded
};

struct Mean {
    double r = 0, g = 0, b = 0;
    double distance(const Mean& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
    std::string text() const {
        std::ostringstream s;
        s << "(" << std::lround(r) << ", " << std::lround(g) << ", " << std::lround(b) << ")";
        return s.str();
    }
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

Box clamp(Box b, const window::Image& img) {
    b.x0 = std::max(0, std::min(b.x0, img.width));
    b.x1 = std::max(b.x0, std::min(b.x1, img.width));
    b.y0 = std::max(0, std::min(b.y0, img.height));
    b.y1 = std::max(b.y0, std::min(b.y1, img.height));
    return b;
}

Box fractionBox(const json& r, const window::Image& img) {
    const double w = img.width, h = img.height;
    return clamp({static_cast<int>(r[0].get<double>() * w), static_cast<int>(r[1].get<double>() * h),
                  static_cast<int>((r[0].get<double>() + r[2].get<double>()) * w),
                  static_cast<int>((r[1].get<double>() + r[3].get<double>()) * h)},
                 img);
}

// The mean colour over `outer` less `inner` (inner may be empty).
Mean mean(const window::Image& img, const Box& outer, const Box& inner = {}) {
    Mean m;
    long n = 0;
    for (int y = outer.y0; y < outer.y1; ++y)
        for (int x = outer.x0; x < outer.x1; ++x) {
            if (x >= inner.x0 && x < inner.x1 && y >= inner.y0 && y < inner.y1) continue;
            const std::uint8_t* p = img.pixel(x, y);
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    if (n > 0) m = {m.r / static_cast<double>(n), m.g / static_cast<double>(n), m.b / static_cast<double>(n)};
    return m;
}

double notCommonShare(const window::Image& img) {
    std::map<std::uint32_t, long> counts;
    const long total = static_cast<long>(img.width) * img.height;
    for (long i = 0; i < total; ++i) {
        const std::uint8_t* p = img.rgba.data() + i * 4;
        ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
    }
    std::uint32_t common = 0;
    long most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) {
            most = n;
            common = c;
        }
    const Mean base{static_cast<double>(common >> 16), static_cast<double>((common >> 8) & 0xff),
                    static_cast<double>(common & 0xff)};
    long differing = 0;
    for (const auto& [c, n] : counts) {
        const Mean m{static_cast<double>(c >> 16), static_cast<double>((c >> 8) & 0xff),
                     static_cast<double>(c & 0xff)};
        if (m.distance(base) > 24.0) differing += n;
    }
    return total > 0 ? static_cast<double>(differing) / static_cast<double>(total) : 0.0;
}

// "PATH.screenRect = [x,y,w,h]" lines of the run's output.
bool printedRect(const std::string& output, const std::string& path, Box& box) {
    const std::regex line(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                          R"(\.screenRect = \[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\])");
    std::smatch m;
    if (!std::regex_search(output, m, line)) return false;
    const double x = std::stod(m[1]), y = std::stod(m[2]), w = std::stod(m[3]), h = std::stod(m[4]);
    box = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h)};
    return true;
}

// One check; false with what was found.
bool check(const json& c, const window::Image& img, const std::string& output, std::string& found) {
    const std::string kind = c.at("kind").get<std::string>();
    if (kind == "not-blank") {
        const double share = notCommonShare(img), least = c.value("minShare", 0.02);
        found = "not-blank: " + std::to_string(share) +
                " of the picture differs from its commonest colour (at least " + std::to_string(least) + ")";
        return share >= least;
    }
    if (kind == "color") {
        const Mean m = mean(img, fractionBox(c.at("region"), img));
        const auto& rgb = c.at("rgb");
        const Mean want{rgb[0].get<double>(), rgb[1].get<double>(), rgb[2].get<double>()};
        found = "color: region is " + m.text() + ", expected " + want.text();
        return m.distance(want) <= c.value("tolerance", 3.0);
    }
    if (kind == "differs") {
        const Mean m = mean(img, fractionBox(c.at("region"), img));
        const double least = c.value("distance", 30.0);
        bool ok = true;
        found = "differs (" + c.value("what", std::string()) + "): region " + m.text();
        for (const json& other : c.at("from")) {
            const Mean o = mean(img, fractionBox(other, img));
            found += ", other " + o.text();
            ok = ok && m.distance(o) >= least;
        }
        return ok;
    }
    if (kind == "panel") {
        const std::string path = c.at("object").get<std::string>();
        Box rect;
        if (!printedRect(output, path, rect)) {
            found = "panel: the run printed no screenRect of " + path;
            return false;
        }
        const int insetX = (rect.x1 - rect.x0) / 10, insetY = (rect.y1 - rect.y0) / 10;
        const int band = std::max(4, std::min(rect.x1 - rect.x0, rect.y1 - rect.y0) / 4);
        const Box inside =
            clamp({rect.x0 + insetX, rect.y0 + insetY, rect.x1 - insetX, rect.y1 - insetY}, img);
        const Box around = clamp({rect.x0 - band, rect.y0 - band, rect.x1 + band, rect.y1 + band}, img);
        const Mean in = mean(img, inside), out = mean(img, around, clamp(rect, img));
        found = "panel " + path + ": inside " + in.text() + ", around " + out.text();
        return in.distance(out) >= c.value("distance", 20.0);
    }
    found = "no check kind '" + kind + "'";
    return false;
}

int plan(const json& shot, const std::string& root, const std::string& scriptPath) {
    const std::string content = root + "/" + shot.value("content", std::string("content"));
    if (shot.contains("needsScene")) {
        const std::string needed = shot["needsScene"].get<std::string>();
        const json build = json::parse(readAll(content + "/build.json"), nullptr, false);
        bool found = false;
        if (build.is_object() && build.contains("scenes"))
            for (const json& s : build["scenes"]) found = found || s.value("name", std::string()) == needed;
        if (!found) {
            std::cout << "skip the content has no scene " << needed << " yet\n";
            return 0;
        }
    }
    std::ofstream script(scriptPath);
    if (shot.contains("scene")) script << "scene " << shot["scene"].get<std::string>() << "\n";
    script << "frames " << shot.value("frames", 30) << "\n";
    for (const json& step : shot.value("steps", json::array())) script << step.get<std::string>() << "\n";
    for (const char* list : {"checks", "checksWithoutRenderer"})
        for (const json& c : shot.value(list, json::array()))
            if (c.value("kind", std::string()) == "panel")
                script << "print " << c.at("object").get<std::string>() << ".screenRect\n";
    const json size = shot.value("size", json::array({640, 360}));
    std::cout << "content " << content << "\nwidth " << size[0].get<int>() << "\nheight "
              << size[1].get<int>() << "\n";
    for (const json& a : shot.value("args", json::array()))
        std::cout << "arg " << a.get<std::string>() << "\n";
    return 0;
}

int checkShot(const json& shot, const std::string& png, const std::string& outputPath, bool renderer) {
    std::string error;
    const std::optional<window::Image> img = window::PngFile::read(png, error);
    if (!img) {
        std::cerr << "shot-check: " << error << "\n";
        return 1;
    }
    const json size = shot.value("size", json::array({640, 360}));
    int failures = 0;
    if (img->width != size[0].get<int>() || img->height != size[1].get<int>()) {
        std::cerr << "shot-check: the picture is " << img->width << " x " << img->height
                  << ", the window was " << size[0].get<int>() << " x " << size[1].get<int>() << "\n";
        ++failures;
    }
    const std::string output = readAll(outputPath);
    const json& checks = shot.value(renderer ? "checks" : "checksWithoutRenderer", json::array());
    for (const json& c : checks) {
        std::string found;
        const bool ok = check(c, *img, output, found);
        std::cout << (ok ? "ok   " : "FAIL ") << found << "\n";
        failures += ok ? 0 : 1;
    }
    if (!renderer)
        std::cout << "shot-check: this build has no renderer; the checks of a drawn scene wait for it\n";
    return failures == 0 ? 0 : 1;
}

int checkMoved(const json& motion, const std::string (&png)[2], const std::string (&outputs)[2],
               bool renderer) {
    const std::string path = motion.at("object").get<std::string>();
    Box rect[2];
    for (int i = 0; i < 2; ++i)
        if (!printedRect(readAll(outputs[i]), path, rect[i])) {
            std::cout << "FAIL shot " << i + 1 << " printed no screenRect of " << path << "\n";
            return 1;
        }
    const int shift = std::max({std::abs(rect[1].x0 - rect[0].x0), std::abs(rect[1].y0 - rect[0].y0),
                                std::abs(rect[1].x1 - rect[0].x1), std::abs(rect[1].y1 - rect[0].y1)});
    const int least = motion.value("pixels", 8);
    const bool moved = shift >= least;
    std::cout << (moved ? "ok   " : "FAIL ") << path << " moved or grew by " << shift
              << " px between the shots (at least " << least << ")\n";
    if (!renderer) {
        std::cout << "shot-check: this build has no renderer; only the UI model's rectangles were compared\n";
        return moved ? 0 : 1;
    }
    std::optional<window::Image> img[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        img[i] = window::PngFile::read(png[i], error);
        if (!img[i]) {
            std::cerr << "shot-check: " << error << "\n";
            return 1;
        }
    }
    const Box where = clamp(rect[1], *img[1]);
    const double change = mean(*img[0], where).distance(mean(*img[1], where));
    const bool seen = change >= motion.value("distance", 10.0);
    std::cout << (seen ? "ok   " : "FAIL ") << "the picture where it ends changed by " << change << "\n";
    return moved && seen ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: portside-shot-check plan SHOT ROOT SCRIPT | check SHOT PNG OUTPUT yes|no\n";
        return 2;
    }
    const std::string mode = argv[1];
    const json shot = json::parse(readAll(argv[2]), nullptr, false);
    if (!shot.is_object()) {
        std::cerr << "shot-check: " << argv[2] << " is not a JSON object\n";
        return 2;
    }
    try {
        if (mode == "plan" && argc == 5) return plan(shot, argv[3], argv[4]);
        if (mode == "check" && argc == 6)
            return checkShot(shot, argv[3], argv[4], std::string(argv[5]) == "yes");
        if (mode == "moved" && argc == 8)
            return checkMoved(shot, {argv[3], argv[5]}, {argv[4], argv[6]}, std::string(argv[7]) == "yes");
    } catch (const std::exception& e) {
        std::cerr << "shot-check: " << argv[2] << ": " << e.what() << "\n";
        return 2;
    }
    std::cerr << "shot-check: bad arguments\n";
    return 2;
}
