#pragma once
// Stand-in of the game's QA utility, bound under its own type. Stand-in behaviour: nothing (the admin menu comes
// with the admin tools).

namespace Lexaline::Admin {

class AdminUtility {};

}  // namespace Lexaline::Admin
