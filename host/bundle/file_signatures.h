// Recognises well-known file formats by their first bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace curiotheque {

std::optional<std::string_view> mediaTypeBySignature(std::span<const std::uint8_t> bytes);

}  // namespace curiotheque
