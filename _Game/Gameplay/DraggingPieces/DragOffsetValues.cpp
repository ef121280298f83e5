/*
 * Turns the drag tuning record from JSON into rows and picks the row for a given board and device.
 * Parse or Defaults supplies the rows, NormalizeJumpAmounts fills the amounts a row left open, and
 * SelectMatchingValue searches from the closest match to the loosest. A bad field costs only that
 * field, while an unreadable record is replaced whole by the caller's fallback.
 */
#include "_Game/Gameplay/DraggingPieces/DragOffsetValues.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Exceptions.h"

namespace Lexaline::Gameplay::DraggingPieces {

namespace {

// A member of the wrong kind is read like a missing one.
template <class T>
void Read(const nlohmann::json& row, const char* name, T& field) {
    const auto found = row.find(name);
    if (found == row.end() || found->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // A whole number written as 4.0 is a float to the JSON library, so an int field ignores it
        // and keeps its default, while a float field also takes a plain 4.
        if (found->is_number_integer()) field = found->get<int>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (found->is_number()) field = found->get<float>();
    }
}

void ReadKey(const nlohmann::json& row, DragOffsetValue& value) {
    const auto found = row.find("boardSizeKey");
    if (found != row.end() && found->is_string()) value.boardSizeKey = found->get<std::string>();
}

DragOffsetValue ReadRow(const nlohmann::json& row) {
    DragOffsetValue value;
    // A row that is not an object still counts as a row, filled with the defaults, and does not
    // send Parse to the fallback.
    if (!row.is_object()) return value;
    Read(row, "deviceType", value.deviceType);
    Read(row, "boardSize", value.boardSize);
    ReadKey(row, value);
    Read(row, "xOffsetMultiplierLeft", value.xOffsetMultiplierLeft);
    Read(row, "xOffsetMultiplierRight", value.xOffsetMultiplierRight);
    Read(row, "yOffsetMultiplier", value.yOffsetMultiplier);
    Read(row, "directionChangeThreshold", value.directionChangeThreshold);
    Read(row, "jumpAmount", value.jumpAmount);
    Read(row, "deckJumpAmount", value.deckJumpAmount);
    Read(row, "boardJumpAmount", value.boardJumpAmount);
    Read(row, "jumpDuration", value.jumpDuration);
    Read(row, "jumpDecayDistance", value.jumpDecayDistance);
    return value;
}

}  // namespace

void DragOffsetValue::NormalizeJumpAmounts() {
    // A negative amount means not given. With jumpAmount 0.5, deck -1 and board 0.2, the deck gets
    // 0.5 and the board keeps 0.2; with all three at -1 both become 0.
    const float shared = jumpAmount < 0 ? 0 : jumpAmount;
    if (deckJumpAmount < 0) deckJumpAmount = shared;
    if (boardJumpAmount < 0) boardJumpAmount = shared;
}

void DragOffsetValues::NormalizeJumpAmounts() {
    for (DragOffsetValue& value : values) value.NormalizeJumpAmounts();
}

// The result refers into the values list, so it is valid only while that list is unchanged.
const DragOffsetValue& DragOffsetValues::SelectMatchingValue(std::string_view boardSizeKey, int boardSize,
                                                             int deviceType) const {
    if (values.empty()) throw Engine::InvalidOperationException("The drag tuning record has no rows.");
    if (!boardSizeKey.empty()) {
        for (const DragOffsetValue& value : values) {
            if (value.HasKey() && *value.boardSizeKey == boardSizeKey && value.deviceType == deviceType) return value;
        }
    }
    // Rows with a key are passed over in the searches by size, so tuning for one named board does
    // not reach other boards of that size.
    for (const DragOffsetValue& value : values) {
        if (!value.HasKey() && value.boardSize == boardSize && value.deviceType == deviceType) return value;
    }
    for (const DragOffsetValue& value : values) {
        if (!value.HasKey() && value.boardSize == FALLBACK_BOARD_SIZE && value.deviceType == deviceType) return value;
    }
    for (const DragOffsetValue& value : values) {
        if (!value.HasKey() && value.boardSize == FALLBACK_BOARD_SIZE) return value;
    }
    // The last resort is the first row, whatever its key, size or device.
    return values.front();
}

DragOffsetValues DragOffsetValues::Parse(std::string_view configString, const DragOffsetValues& fallback) {
    if (configString.empty()) return fallback;
    // The two extra arguments mean no callback and no exceptions: malformed text comes back as a
    // discarded value and leads to the fallback.
    const nlohmann::json parsed = nlohmann::json::parse(configString, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return fallback;
    const auto rows = parsed.find("values");
    if (rows == parsed.end() || !rows->is_array() || rows->empty()) return fallback;
    DragOffsetValues config;
    for (const nlohmann::json& row : *rows) config.values.push_back(ReadRow(row));
    config.NormalizeJumpAmounts();
    return config;
}

DragOffsetValues DragOffsetValues::Defaults() {
    DragOffsetValues config;
    for (int boardSize : DEFAULT_BOARD_SIZES) {
        for (int deviceType : DEFAULT_DEVICE_TYPES) {
            DragOffsetValue value;
            value.deviceType = deviceType;
            value.boardSize = boardSize;
            value.xOffsetMultiplierLeft = DEFAULT_X_OFFSET_MULTIPLIER_LEFT;
            value.xOffsetMultiplierRight = DEFAULT_X_OFFSET_MULTIPLIER_RIGHT;
            value.yOffsetMultiplier = DEFAULT_Y_OFFSET_MULTIPLIER;
            value.directionChangeThreshold = DEFAULT_DIRECTION_CHANGE_THRESHOLD;
            // The shared amount is left as not given, since both specific ones are set next.
            value.jumpAmount = -1;
            value.deckJumpAmount = DEFAULT_JUMP_AMOUNT;
            value.boardJumpAmount = DEFAULT_JUMP_AMOUNT;
            value.jumpDuration = DEFAULT_JUMP_DURATION;
            value.jumpDecayDistance = DEFAULT_JUMP_DECAY_DISTANCE;
            config.values.push_back(value);
        }
    }
    return config;
}

}  // namespace Lexaline::Gameplay::DraggingPieces
