/*
 * Parses the bytes as a settings file. A refusal must give a one-line error beginning "line " and
 * leave the volume marker untouched. Accepted settings must keep volume within 0 to 100 and scale
 * within 0 to kMaxWindowScale. They must also read back equal after formatSettings.
 */
#include <string_view>

#include "app/settings.h"
#include "tools/fuzz/fuzz_checks.h"

FuzzOutcome checkSettings(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzOutcome outcome;
    Settings settings;
    settings.volume = 7;  // an untouched marker for refused texts
    std::string error;
    outcome.accepted = parseSettings(text, &settings, &error);
    if (!outcome.accepted) {
        if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) {
            outcome.fault = "refused without one line naming the line";
        } else if (settings.volume != 7) {
            outcome.fault = "refused, but a value was taken";
        }
        return outcome;
    }
    if (settings.volume < 0 || settings.volume > 100 || settings.scale < 0 ||
        settings.scale > kMaxWindowScale) {
        outcome.fault = "a value out of its range was taken";
        return outcome;
    }
    Settings again;
    // The round trip parses into fresh Settings, so a value the writer drops shows up as an
    // inequality.
    if (!parseSettings(formatSettings(settings), &again, &error) || !(again == settings)) {
        outcome.fault = "the settings written back out do not read the same";
    }
    return outcome;
}
