#pragma once
#include "core/operations/SampleLayout.h"

namespace tarvin {

// 31-byte samples of Willow and WillowB.
bool DecodeWillowSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

// 31-byte samples of WillowD, which always carry two dew points.
bool DecodeWillowDSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

// The 37-byte samples a WillowD logger sends on its own.
inline constexpr std::size_t WillowDPushedSampleLength = 37;
bool DecodeWillowDPushedSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state,
                               ReadingRow& row);

}  // namespace tarvin
