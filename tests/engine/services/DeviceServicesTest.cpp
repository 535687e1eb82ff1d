#include "engine/services/DeviceServices.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
    DeviceServicesTest() {
        services_.setOpener([this](const std::string& url) { opened_.push_back(url); });
    }

    Log log_;
    DeviceServices services_{log_};
    std::vector<std::string> opened_;
};

struct Hostile {
    const char* name;
    std::string url;
};

const Hostile kHostile[] = {
    {"empty", ""},
    {"semicolon_command", "https://example.com/;rm -rf ~"},
    {"semicolon_in_path", "https://example.com/a;b"},
    {"pipe", "https://example.com/|sh"},
    {"ampersand_in_host", "https://example.com&calc"},
    {"ampersand_in_path", "https://example.com/a&calc"},
    {"dollar_substitution", "https://example.com/$(id)"},
    {"dollar_variable", "https://example.com/?q=$HOME"},
    {"backtick", "https://example.com/`id`"},
    {"double_quote", "https://example.com/\"onmouseover=x"},
    {"single_quote", "https://example.com/'x'"},
    {"backslash", "https://example.com\\@evil.com/"},
    {"angle_brackets", "https://example.com/<script>"},
    {"space", "https://example.com/a b"},
    {"tab", "https://example.com/a\tb"},
    {"newline", "https://example.com/\nrm -rf ~"},
    {"carriage_return", "https://example.com/\r\n"},
    {"nul", std::string("https://example.com/\0x", 22)},
    {"delete_char", "https://example.com/\x7f"},
    {"high_byte", "https://example.com/\xc3\xa9"},
    {"leading_dash", "-https://example.com/"},
    {"option_injection", "--help"},
    {"leading_space", " https://example.com/"},
    {"file_scheme", "file:///etc/passwd"},
    {"smb_scheme", "smb://server/share"},
    {"javascript_scheme", "javascript:alert(1)"},
    {"data_scheme", "data:text/html,<b>x</b>"},
    {"no_scheme", "example.com"},
    {"scheme_only", "https://"},
    {"empty_host", "https:///path"},
    {"empty_host_with_port", "https://:8080/"},
    {"user_info", "https://user:pass@example.com/"},
    {"at_trick", "https://example.com@evil.com/"},
    {"host_dot_dot", "https://example..com/"},
    {"host_leading_dash", "https://-example.com/"},
    {"host_trailing_dot", "https://example.com./"},
    {"host_underscore", "https://exa_mple.com/"},
    {"port_zero", "https://example.com:0/"},
    {"port_too_big", "https://example.com:65536/"},
    {"port_not_numeric", "https://example.com:80a/"},
    {"ipv6_literal", "https://[::1]/"},
    {"broken_percent_escape", "https://example.com/%zz"},
    {"cut_percent_escape", "https://example.com/%4"},
    {"curly_braces", "https://example.com/{a}"},
    {"caret", "https://example.com/^"},
    {"two_fragments", "https://example.com/#a#b"},
    {"ten_kilobytes", "https://example.com/" + std::string(10 * 1024, 'a')},
    {"one_over_the_limit", "https://example.com/" + std::string(2049 - 20, 'a')},
};

class HostileUrlTest : public DeviceServicesTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileUrlTest, OpensNothingAndLogsOneLine) {
    EXPECT_FALSE(services_.openUrl(GetParam().url));
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(services_.openedUrls().empty());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("refused to open"), std::string::npos);
    EXPECT_EQ(log_.lines()[0].find('\n'), std::string::npos);
    EXPECT_LT(log_.lines()[0].size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileUrlTest, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.name); });

class GoodUrlTest : public DeviceServicesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoodUrlTest, ReachesTheOpenerAsExactlyOneArgument) {
    std::string url = GetParam();
    EXPECT_TRUE(services_.openUrl(url));
    EXPECT_EQ(opened_, std::vector<std::string>{url});
    EXPECT_EQ(services_.openedUrls(), std::vector<std::string>{url});
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodUrlTest,
    ::testing::Values("https://example.com", "http://example.com/",
                      "https://www.example.com/privacy-policy.html",
                      "https://play.example.com/store/apps/details?id=com.example.game&hl=en",
                      "https://example.com/path/to/page?q=a+b&lang=en-GB#section-2",
                      "https://example.com:8443/a/b", "http://192.168.0.1/index.html",
                      "https://example.com/search?q=%E2%9C%93%20ok", "HTTPS://EXAMPLE.COM/Page",
                      "https://xn--bcher-kva.example/~user/a_b.c,d=e:f@g"));

TEST_F(DeviceServicesTest, TheLongestAllowedAddressOpens) {
    std::string url = "https://example.com/";
    url += std::string(2048 - url.size(), 'a');
    EXPECT_TRUE(services_.openUrl(url));
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(DeviceServicesTest, AnAddressOpensWithoutAnOpenerAndIsRecorded) {
    DeviceServices headless(log_);
    EXPECT_TRUE(headless.openUrl("https://example.com/about"));
    EXPECT_EQ(headless.openedUrls(), std::vector<std::string>{"https://example.com/about"});
}

TEST_F(DeviceServicesTest, VibrationsAreCountedAndRumble) {
    int rumbles = 0;
    EXPECT_EQ(services_.vibrations(), 0);
    services_.vibrate();
    services_.setRumble([&] { ++rumbles; });
    services_.vibrate();
    services_.vibrate();
    EXPECT_EQ(services_.vibrations(), 3);
    EXPECT_EQ(rumbles, 2);
}

}  // namespace
}  // namespace engine
