#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/rendering_choice.hpp"
#include "support/result.hpp"

namespace vyre::runtime {

// The exact bytes of rendering.json: {"rendering": <name>} with a two-space indent.
std::string rendering_setting_text(RenderingRequest request);

// The request a rendering.json text holds; nullopt for anything but an object whose "rendering" names one.
std::optional<RenderingRequest> parse_rendering_setting(std::string_view text);

// rendering.json in the configuration directory; Automatic when it is missing, unreadable or invalid, so a
// damaged file can never keep the window from drawing.
RenderingRequest read_rendering_setting(const std::filesystem::path& config_dir);

// Replaces rendering.json whole; a failed write leaves the previous file. Takes effect at the next start.
Status write_rendering_setting(const std::filesystem::path& config_dir, RenderingRequest request);

}  // namespace vyre::runtime
