#pragma once
// The drag tuning record: rows of drag tuning values, each for a screen shape (0 tall, 1 near-square) and a board
// (an exact board key "<columns>x<rows>", or the larger board side in pieces). Its text form is a JSON object
// {"values":[{...}]} whose members are named exactly like the row fields; a member a row does not give keeps the value
// of a new row (-1, "not given", for the three jump amounts). The text is read with the general JSON reader, not the
// SDK's serializer.
//
//   DragOffsetValues config = DragOffsetValues::Parse(text, DragOffsetValues::Defaults());
//   const DragOffsetValue& row = config.SelectMatchingValue("4x3", 4, DragOffsetValue::DEVICE_TYPE_TALL);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexaline::Gameplay::DraggingPieces {

// The built-in resource holding the record's text, and the defaults of the record made in code.
inline constexpr const char* CONFIG_PATH = "DragOffsetValuesConfig";
inline constexpr float DEVICE_TYPE_ASPECT_RATIO_THRESHOLD = 0.6f;
inline constexpr int FALLBACK_BOARD_SIZE = 4;
inline constexpr int DEFAULT_BOARD_SIZES[] = {2, 3, 4};
inline constexpr int DEFAULT_DEVICE_TYPES[] = {0, 1};
inline constexpr float DEFAULT_X_OFFSET_MULTIPLIER_LEFT = 0.35f;
inline constexpr float DEFAULT_X_OFFSET_MULTIPLIER_RIGHT = 0.25f;
inline constexpr float DEFAULT_Y_OFFSET_MULTIPLIER = 0.5f;
inline constexpr float DEFAULT_DIRECTION_CHANGE_THRESHOLD = 15;
inline constexpr float DEFAULT_JUMP_AMOUNT = 40;
inline constexpr float DEFAULT_JUMP_DURATION = 0.1f;
inline constexpr float DEFAULT_JUMP_DECAY_DISTANCE = 200;

struct DragOffsetValue {
    static constexpr int DEVICE_TYPE_TALL = 0;
    static constexpr int DEVICE_TYPE_SQUARE = 1;

    int deviceType = 0;
    int boardSize = 0;
    std::optional<std::string> boardSizeKey;
    float xOffsetMultiplierLeft = 0;
    float xOffsetMultiplierRight = 0;
    float yOffsetMultiplier = 0;
    float directionChangeThreshold = 0;
    float jumpAmount = -1;
    float deckJumpAmount = -1;
    float boardJumpAmount = -1;
    float jumpDuration = 0;
    float jumpDecayDistance = 0;

    bool HasKey() const { return boardSizeKey && !boardSizeKey->empty(); }
    // A deck or board jump amount below 0 (not given) becomes jumpAmount, or 0 when that is negative too; a given
    // amount, 0 included, stays.
    void NormalizeJumpAmounts();
};

struct DragOffsetValues {
    std::vector<DragOffsetValue> values;

    // The row chosen for a board and screen shape; passes over `values` in order, the first row of the first pass
    // that finds one: (1) the exact key with the same device type (only for a non-empty key), (2) no key, the same
    // board size and device type, (3) no key, board size 4 and the same device type, (4) no key and board size 4,
    // (5) the first row. Requires at least one row.
    const DragOffsetValue& SelectMatchingValue(std::string_view boardSizeKey, int boardSize, int deviceType) const;
    void NormalizeJumpAmounts();

    // The parsed record with every row normalised, or `fallback` for an empty text, a text that is not JSON, one
    // that is not an object, and one without rows.
    static DragOffsetValues Parse(std::string_view configString, const DragOffsetValues& fallback);
    // Six rows, board sizes 2, 3, 4 (outer) by device types 0, 1 (inner), all with the default values.
    static DragOffsetValues Defaults();
};

}  // namespace Lexaline::Gameplay::DraggingPieces
