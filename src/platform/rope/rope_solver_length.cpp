// The length cursor: rope is added or removed at one segment of the root piece, which grows or
// shrinks inside the band [MinSegment, MaxSegment]; past the band it hands a segment of the
// rope's resolution to its neighbour (a new particle) or swallows its neighbour (one less).
#include <algorithm>
#include <cmath>

#include "platform/rope/rope_solver.h"

namespace engine {

std::size_t RopeSolver::CursorSegment(float fraction) const {
  const std::size_t end = PieceEnd(0);
  double total = 0;
  for (std::size_t i = 0; i + 1 < end; ++i) {
    total += _rest[i];
  }
  const double at = std::clamp(static_cast<double>(fraction), 0.0, 1.0) * total;
  double walked = 0;
  for (std::size_t i = 0; i + 1 < end; ++i) {
    walked += _rest[i];
    if (walked >= at) {
      return i;
    }
  }
  return end >= 2 ? end - 2 : 0;
}

bool RopeSolver::SetRestLength(float restLength, float cursorFraction) {
  if (_x.size() < 2 || PieceEnd(0) < 2 || !std::isfinite(restLength)) {
    return false;
  }
  double now = 0;
  for (std::size_t i = 0; i + 1 < _x.size(); ++i) {
    now += _rest[i];
  }
  const double change = static_cast<double>(restLength) - now;
  const std::size_t segment = CursorSegment(cursorFraction);
  if (change > 0) {
    return Lengthen(segment, change);
  }
  if (change < 0) {
    return Shorten(segment, -change);
  }
  return true;
}

void RopeSolver::InsertParticle(std::size_t at, Vector3 position, Vector3 velocity) {
  const auto it = static_cast<std::ptrdiff_t>(at);
  _x.insert(_x.begin() + it, position);
  _prev.insert(_prev.begin() + it, position);
  _v.insert(_v.begin() + it, velocity);
  _w.insert(_w.begin() + it, 1.0f / std::max(_settings.ParticleMass, 1e-6f));
  _rest.insert(_rest.begin() + it, 0.0f);
  _restFrom.insert(_restFrom.begin() + it, 0.0f);
  _tension.insert(_tension.begin() + it, 0.0f);
  _planes.insert(_planes.begin() + it, Plane{});
  for (std::size_t& start : _pieceStart) {
    if (start >= at && start != 0) {
      ++start;
    }
  }
}

void RopeSolver::RemoveParticle(std::size_t at) {
  const auto it = static_cast<std::ptrdiff_t>(at);
  _x.erase(_x.begin() + it);
  _prev.erase(_prev.begin() + it);
  _v.erase(_v.begin() + it);
  _w.erase(_w.begin() + it);
  _rest.erase(_rest.begin() + it);
  _restFrom.erase(_restFrom.begin() + it);
  _tension.erase(_tension.begin() + it);
  _planes.erase(_planes.begin() + it);
  for (std::size_t& start : _pieceStart) {
    if (start > at) {
      --start;
    }
  }
}

bool RopeSolver::Lengthen(std::size_t segment, double amount) {
  const double maxSegment = _settings.MaxSegment;
  const double handed = std::clamp<double>(_settings.Resolution, _settings.MinSegment,
                                           maxSegment - _settings.MinSegment);
  while (amount > 0) {
    const double room = maxSegment - _rest[segment];
    if (amount <= room) {
      _rest[segment] = static_cast<float>(_rest[segment] + amount);
      return true;
    }
    amount -= std::max(0.0, room);
    // Split: the cursor keeps (max - resolution) next to the root, the new segment beyond it
    // takes one resolution, and the blend starts both from the old segment's share.
    const Vector3 a = _x[segment], b = _x[segment + 1];
    const float keep = static_cast<float>((maxSegment - handed) / maxSegment);
    const Vector3 velocity = Vector3::LerpUnclamped(_v[segment], _v[segment + 1], keep);
    const float from = _restFrom[segment];
    InsertParticle(segment + 1, Vector3::LerpUnclamped(a, b, keep), velocity);
    _rest[segment] = static_cast<float>(maxSegment - handed);
    _rest[segment + 1] = static_cast<float>(handed);
    _restFrom[segment] = from * keep;
    _restFrom[segment + 1] = from * (1 - keep);
  }
  return true;
}

bool RopeSolver::Shorten(std::size_t segment, double amount) {
  const double minSegment = _settings.MinSegment;
  while (amount > 0) {
    const double room = _rest[segment] - minSegment;
    if (amount <= room) {
      _rest[segment] = static_cast<float>(_rest[segment] - amount);
      break;
    }
    amount -= std::max(0.0, room);
    _rest[segment] = static_cast<float>(minSegment);
    // Merge with the head-side neighbour when there is one, else with the root-side one.
    const std::size_t pieceEnd = PieceEnd(0);
    if (segment + 2 < pieceEnd) {
      _rest[segment] += _rest[segment + 1];
      _restFrom[segment] += _restFrom[segment + 1];
      RemoveParticle(segment + 1);
    } else if (segment > 0) {
      _rest[segment - 1] += _rest[segment];
      _restFrom[segment - 1] += _restFrom[segment];
      RemoveParticle(segment);
      --segment;
    } else {
      return false;  // one segment left at its shortest
    }
  }
  // A merge may leave the cursor past the band: hand a resolution's worth back.
  if (_rest[segment] > _settings.MaxSegment) {
    const double surplus = _rest[segment] - _settings.MaxSegment;
    _rest[segment] = _settings.MaxSegment;
    Lengthen(segment, surplus);
  }
  return true;
}

}  // namespace engine
