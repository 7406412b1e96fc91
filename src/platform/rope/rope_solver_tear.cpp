// Tearing: the most stressed segment breaks and the rope goes on as one more piece. The stretch
// stored in a rope at the moment it breaks would fling its particles (hundreds of m/s), so both
// sides are re-laid at rest spacing along their current line and start again at rest.
#include <algorithm>

#include "platform/rope/rope_solver.h"

namespace engine {

int RopeSolver::TearOverstressed(float resistance, const Vector3* rootPlace,
                                 const Vector3* headPlace) {
  std::size_t worst = 0;
  float worstTension = -1;
  for (std::size_t i = 0; i + 1 < _x.size(); ++i) {
    if (HasSegment(i) && _tension[i] > worstTension) {
      worst = i;
      worstTension = _tension[i];
    }
  }
  if (worstTension <= resistance || worstTension < 0) {
    return -1;
  }
  const std::size_t piece = PieceOf(worst);
  const std::size_t begin = _pieceStart[piece];
  const std::size_t end = PieceEnd(piece);
  _pieceStart.insert(_pieceStart.begin() + static_cast<std::ptrdiff_t>(piece + 1), worst + 1);
  _rest[worst] = 0;
  _restFrom[worst] = 0;
  _tension[worst] = 0;
  if (rootPlace) {
    _x[0] = *rootPlace;
  }
  if (headPlace) {
    _x.back() = *headPlace;
  }
  // The root side is laid out from its first particle, the head side back from its last, so a
  // held end keeps its place.
  Relay(begin, worst + 1, false);
  Relay(worst + 1, end, true);
  return static_cast<int>(worst);
}

void RopeSolver::Relay(std::size_t begin, std::size_t end, bool fromEnd) {
  const std::size_t count = end - begin;
  _scratch.clear();
  for (std::size_t k = 0; k < count; ++k) {
    _scratch.push_back(_x[fromEnd ? end - 1 - k : begin + k]);
  }
  // Walk the old line, placing each particle one rest length further along it; past the old
  // line's end keep going in its last direction.
  std::size_t leg = 1;
  float legStart = 0;
  float along = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const std::size_t i = fromEnd ? end - 1 - k : begin + k;
    along += fromEnd ? _rest[i] : _rest[i - 1];
    while (leg + 1 < count &&
           legStart + Vector3::Distance(_scratch[leg - 1], _scratch[leg]) < along) {
      legStart += Vector3::Distance(_scratch[leg - 1], _scratch[leg]);
      ++leg;
    }
    const Vector3 a = _scratch[leg - 1], b = _scratch[leg];
    const float legLength = Vector3::Distance(a, b);
    const Vector3 dir = legLength > 1e-9f ? (b - a) / legLength : Vector3::Down();
    _x[i] = a + dir * (along - legStart);
  }
  for (std::size_t i = begin; i < end; ++i) {
    _prev[i] = _x[i];
    _v[i] = Vector3::Zero();
    _restFrom[i] = _rest[i];
  }
}

}  // namespace engine
