// The application-wide settings record: quality level, save-file encoding, the log filter and the
// privacy-policy address.
// A new record holds the defaults below; the boot scene configures the application system's copy
// before its creation hook runs.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "framework/core/AppQuality.h"
#include "framework/core/SaveFormat.h"

namespace orvo {

struct AppSettings {
    AppQuality qualityLevel = AppQuality::High;
    orvo::SaveFormat saveFormat = orvo::SaveFormat::JSON;
    // The lowest-priority kind of message still logged; Exception lets every message through.
    engine::LogType logFilter = engine::LogType::Exception;
    // The product's privacy policy, opened in the system browser from the settings; each product
    // sets its own (empty: the settings' privacy button opens nothing).
    std::string privacyPolicyUrl;

    AppQuality QualityLevel() const { return qualityLevel; }
    orvo::SaveFormat SaveFormat() const { return saveFormat; }
    engine::LogType LogFilter() const { return logFilter; }
    const std::string& PrivacyPolicyUrl() const { return privacyPolicyUrl; }

    void SetQualityLevel(AppQuality quality) { qualityLevel = quality; }
    void SetSaveFormat(orvo::SaveFormat format) { saveFormat = format; }
    // Applies the filter to the engine's logger at once.
    void SetLogFilter(engine::LogType filter) {
        logFilter = filter;
        engine::Log::SetFilter(filter);
    }
};

}  // namespace orvo
