// Scenario scripts from anyone: parsing arbitrary bytes must never crash or hang.
#include "app/runner/ScenarioScript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    runner::ParseError error;
    auto script = runner::ScenarioScript::parse(text, error);
    if (script) {
        for (const auto& cmd : script->commands())
            if (cmd.line <= 0 || cmd.name.empty()) __builtin_trap();
    }
    return 0;
}
