#pragma once
// The dot picture variants of the blank squares, chosen by the current place's palette.

namespace Lexaline::MetaContracts {

enum class DotVariant : int {
    Default = 0,
    Blue = 1,
    Brown = 2,
    Green = 3,
    Purple = 4,
    BrownWhite = 5,
    AliceGreen1 = 6,
    AliceGreen2 = 7,
    AliceGreen3 = 8,
    AliceGreen4 = 9,
    PurpleWhite = 10,
};

}  // namespace Lexaline::MetaContracts
