#pragma once
// Stand-in of the store products' controller, bound under its own type. Stand-in behaviour: nothing (the five
// products are registered when purchases are built).

namespace Lexaline::Store {

class IAPController {};

}  // namespace Lexaline::Store
