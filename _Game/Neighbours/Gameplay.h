#pragma once
// Stand-ins of the two pools the project context exposes from the pool child contexts. Stand-in behaviour: the pools
// are empty types (their contexts are made only once their templates exist).

namespace Lexaline::Gameplay {

class PiecePool {};
class HintLetterPool {};

}  // namespace Lexaline::Gameplay
