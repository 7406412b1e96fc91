// Rope solver: extended position-based dynamics (XPBD) with many substeps of one iteration each.
// - Substeps beat iterations: the same number of constraint sweeps spread over smaller time steps
//   converges far stiffer, and compliance 0 keeps the segments inextensible.
// - Coupling: a body at an end is the rope's end particle with the body's effective inverse
//   mass; the rope solves before the physics engine and hands the body the velocity that moves it
//   where the rope left its end. The body is never snapped onto the particle afterwards (that
//   pumps energy); the remaining gap goes into the particle's velocity for the next step.
// - Tethers keep every particle within the rest length from a held root, one pass per substep,
//   so a heavy load cannot slowly stretch the rope, and a reeled-in load is dragged along.
// - Rest-length changes are blended in over the substeps of the next step, so reeling never
//   yanks the load in one substep (that reads as a false over-stretch).
// - A body that starts a step beyond the rope's reach, straight or along the rope (a held end
//   let go while the rope was stretched, a body code moved out, a joint or a contact that pushed
//   it) is drawn back at a bounded speed: taken out at once, the stretch would become its
//   velocity within a few substeps (a 0.2 m stretch over 1 ms is 200 m/s). Its tether and last
//   segment allow the rest, easing it out; the last segment never pushes to do so.
#include "platform/rope/rope_solver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/check.h"

namespace engine {

void RopeSolver::Build(std::span<const Vector3> path, const RopeSettings& settings) {
  BUOY_CHECK(path.size() >= 2, "a rope needs two path points or more");
  _settings = settings;
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    total += Vector3::Distance(path[i - 1], path[i]);
  }
  const float resolution = std::max(settings.Resolution, 1e-3f);
  const auto segments = static_cast<std::size_t>(std::max(1.0, std::round(total / resolution)));
  const float spacing = static_cast<float>(total / static_cast<double>(segments));

  _x.clear();
  // Walk the polyline, dropping a particle every `spacing` metres along it.
  std::size_t leg = 1;
  double legStart = 0;
  for (std::size_t k = 0; k <= segments; ++k) {
    const double at = std::min(total, static_cast<double>(k) * spacing);
    while (leg + 1 < path.size() && legStart + Vector3::Distance(path[leg - 1], path[leg]) < at) {
      legStart += Vector3::Distance(path[leg - 1], path[leg]);
      ++leg;
    }
    const float legLength = Vector3::Distance(path[leg - 1], path[leg]);
    const float t = legLength > 0 ? static_cast<float>((at - legStart) / legLength) : 0.0f;
    _x.push_back(Vector3::LerpUnclamped(path[leg - 1], path[leg], std::clamp(t, 0.0f, 1.0f)));
  }
  _x.back() = path.back();

  const std::size_t n = _x.size();
  _prev = _x;
  _v.assign(n, Vector3::Zero());
  _w.assign(n, 1.0f / std::max(settings.ParticleMass, 1e-6f));
  _rest.assign(n, spacing);
  _rest.back() = 0;
  _restFrom = _rest;
  _tension.assign(n, 0.0f);
  _planes.assign(n, Plane{});
  _pieceStart.assign(1, 0);
  // Room to reel out several times the authored length without reallocating mid-play.
  const std::size_t room = n * 4 + 64;
  for (auto* v : {&_x, &_prev, &_v}) {
    v->reserve(room);
  }
  for (auto* v : {&_w, &_rest, &_restFrom, &_tension, &_invWSum}) {
    v->reserve(room);
  }
  _planes.reserve(room);
  _scratch.reserve(room);
  _pieceStart.reserve(16);
  _contactScratch.resize(4);
}

std::size_t RopeSolver::PieceEnd(std::size_t piece) const {
  return piece + 1 < _pieceStart.size() ? _pieceStart[piece + 1] : _x.size();
}

std::size_t RopeSolver::PieceOf(std::size_t particle) const {
  auto it = std::upper_bound(_pieceStart.begin(), _pieceStart.end(), particle);
  return static_cast<std::size_t>(it - _pieceStart.begin()) - 1;
}

bool RopeSolver::HasSegment(std::size_t i) const {
  return i + 1 < _x.size() && PieceEnd(PieceOf(i)) > i + 1;
}

std::span<const Vector3> RopeSolver::PiecePositions(std::size_t piece) const {
  if (piece >= _pieceStart.size()) {
    return {};
  }
  const std::size_t begin = _pieceStart[piece];
  return std::span<const Vector3>(_x).subspan(begin, PieceEnd(piece) - begin);
}

float RopeSolver::RestLength() const {
  double sum = 0;
  for (std::size_t i = 0; i + 1 < _x.size(); ++i) {
    sum += _rest[i];  // zero at piece ends
  }
  return static_cast<float>(sum);
}

float RopeSolver::CurrentLength(const Vector3* rootPoint, const Vector3* headPoint) const {
  double sum = 0;
  const std::size_t n = _x.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (!HasSegment(i)) {
      continue;
    }
    const Vector3 a = (i == 0 && rootPoint) ? *rootPoint : _x[i];
    const Vector3 b = (i + 2 == n && headPoint) ? *headPoint : _x[i + 1];
    sum += Vector3::Distance(a, b);
  }
  return static_cast<float>(sum);
}

float RopeSolver::MaxSpeed() const {
  float fastest = 0;
  for (const Vector3& v : _v) {
    fastest = std::max(fastest, v.SqrMagnitude());
  }
  return std::sqrt(fastest);
}

Vector3 RopeSolver::HeadDirection() const {
  const std::size_t n = _x.size();
  if (n < 2) {
    return Vector3::Down();
  }
  const Vector3 d = (_x[n - 1] - _x[n - 2]).Normalized();
  return d == Vector3::Zero() ? Vector3::Down() : d;
}

Vector3 RopeSolver::FreePath(Vector3 position, Vector3 velocity, Vector3 gravity, float dt) const {
  // The physics engine's own step: gravity into the velocity, then one move.
  return position + (velocity + gravity * dt) * dt;
}

void RopeSolver::PrepareEnd(EndState& end, std::size_t index, const RopeEndInput& in, float dt) {
  end.Index = index;
  end.Body = in.Kind == RopeEndKind::Body && in.InverseMass > 0;
  end.Placed = in.Placed;
  end.Held =
      in.Kind == RopeEndKind::Pinned || (in.Kind == RopeEndKind::Body && in.InverseMass <= 0);
  end.From = _x[index];
  end.To = in.Target;
  if (end.Held) {
    _w[index] = 0;
  } else if (end.Body) {
    // The body takes its whole step's gravity up front, as the physics engine does; integrated
    // per substep instead it would fall a different path from the one it is measured against
    // and the rope would hold a free-falling body back.
    _w[index] = in.InverseMass;
    _v[index] = in.Velocity + (in.Target - _x[index]) / dt + in.Gravity * dt;
  } else {
    _w[index] = 1.0f / std::max(_settings.ParticleMass, 1e-6f);
  }
}

void RopeSolver::PrepareGive(EndState& head, float dt) const {
  head.TetherGive = head.SegmentGive = head.GiveBack = 0;
  if (!head.Body || _w[0] > 0 || PieceOf(head.Index) != 0) {
    return;  // only a tethered body end
  }
  // Where the body stands now, or where the rope left its particle: whichever lies farther out
  // is the stretch the rope would otherwise take back in one step.
  const Vector3 body = head.To;
  double reach = 0;
  double along = 0;
  for (std::size_t i = 0; i < head.Index; ++i) {
    reach += _restFrom[i];
    along += Vector3::Distance(_x[i], i + 1 == head.Index ? body : _x[i + 1]);
  }
  const double straight =
      std::max(Vector3::Distance(_x[head.Index], _x[0]), Vector3::Distance(body, _x[0]));
  const double tetherExcess = straight - reach;
  const double alongExcess = along - reach;
  if (tetherExcess <= 0 && alongExcess <= 0) {
    return;  // the usual case: the last step's constraints left it within reach
  }
  // Only the stretch a held end leaves behind when it lets go, or a jump code put the body
  // through, is eased out; what a load pulls out of the rope step by step (through a joint or a
  // hinge the rope knows nothing of, or against a reel) is taken back in full, else the rope
  // would be a soft spring against it. A stretch being eased out goes on being eased.
  head.GiveBack = std::max(0.0f, _settings.ReachBackSpeed) * dt;
  const float excess = static_cast<float>(std::max({0.0, alongExcess, tetherExcess}));
  const float give = _headHeldBefore || head.Placed ? excess : std::min(excess, _headGive);
  // The last segment may hold the whole stretch of the rope (it never pushes, see SolveSegment),
  // so segments that snap back further in do not hand their stretch to the body either.
  head.TetherGive = std::min(static_cast<float>(std::max(0.0, tetherExcess)), give);
  head.SegmentGive = give;
}

float RopeSolver::Eased(float give, const EndState& end, float blend) {
  return std::max(0.0f, give - end.GiveBack * blend);
}

void RopeSolver::Step(float dt, const RopeEndInput& root, const RopeEndInput& head) {
  if (_x.size() < 2 || dt <= 0) {
    return;
  }
  const int n = std::max(1, _settings.Substeps);
  const float h = dt / static_cast<float>(n);
  const float decay = std::exp(-std::max(0.0f, _settings.Damping) * h);
  EndState rootEnd, headEnd;
  PrepareEnd(rootEnd, 0, root, dt);
  PrepareEnd(headEnd, _x.size() - 1, head, dt);
  PrepareGive(headEnd, dt);
  _headGive = std::max(0.0f, headEnd.SegmentGive - headEnd.GiveBack);  // left for the next step
  _headHeldBefore = headEnd.Held;
  std::fill(_tension.begin(), _tension.end(), 0.0f);
  _invWSum.resize(_x.size());  // within reserved capacity
  for (std::size_t i = 0; i + 1 < _x.size(); ++i) {
    const float wSum = _w[i] + _w[i + 1];
    _invWSum[i] = wSum > 0 ? 1.0f / wSum : 0.0f;
  }
  _invWSum.back() = 0;

  for (int s = 0; s < n; ++s) {
    Substep(h, static_cast<float>(s + 1) / static_cast<float>(n), decay, rootEnd, headEnd);
  }
  const float toForce = 1.0f / (h * h * static_cast<float>(n));
  for (float& t : _tension) {
    t *= toForce;
  }
  double change = 0;
  for (std::size_t i = 0; i + 1 < _x.size(); ++i) {
    change += static_cast<double>(_rest[i]) - _restFrom[i];
  }
  _lastRestChange = static_cast<float>(change);
  _restFrom = _rest;
}

void RopeSolver::Substep(float h, float blend, float decay, const EndState& root,
                         const EndState& head) {
  for (const EndState* end : {&root, &head}) {
    if (end->Held) {
      _prev[end->Index] = _x[end->Index];
      _x[end->Index] = blend >= 1 ? end->To : Vector3::LerpUnclamped(end->From, end->To, blend);
    }
  }
  Integrate(h, decay, root, head);
  SolveSegments(blend, head);
  SolveTethers(blend, head);
  SolveContacts();
  const float inv = 1.0f / h;
  for (std::size_t i = 0; i < _x.size(); ++i) {
    _v[i] = (_x[i] - _prev[i]) * inv;
  }
}

void RopeSolver::Integrate(float h, float decay, const EndState& root, const EndState& head) {
  for (std::size_t i = 0; i < _x.size(); ++i) {
    if (_w[i] <= 0) {
      continue;
    }
    const bool body = (head.Body && i == head.Index) || (root.Body && i == root.Index);
    if (!body) {  // a body's damping and gravity belong to the physics engine
      _v[i] = (_v[i] + _settings.Gravity * h) * decay;
    }
    _prev[i] = _x[i];
    _x[i] += _v[i] * h;
  }
}

inline void RopeSolver::SolveSegment(std::size_t i, float blend, float give) {
  const Vector3 d = _x[i + 1] - _x[i];
  const float sq = d.SqrMagnitude();
  if (_invWSum[i] <= 0 || sq < 1e-18f) {
    return;
  }
  const float inverseLength = 1.0f / std::sqrt(sq);
  const float length = sq * inverseLength;
  const float rest = _restFrom[i] + (_rest[i] - _restFrom[i]) * blend;
  // A stretch being eased out is let stand up to the give, never pushed out to it.
  const float target = (give > 0 && length > rest) ? std::min(length, rest + give) : rest;
  const float lambda = (length - target) * _invWSum[i];  // compliance 0
  const Vector3 step = d * (lambda * inverseLength);
  _x[i] += step * _w[i];
  _x[i + 1] -= step * _w[i + 1];
  // A stretch being eased out still pulls: the tension counts it (a let-go rope can tear).
  const float pull = (length - rest) * _invWSum[i];
  if (pull > 0) {
    _tension[i] += pull;
  }
}

void RopeSolver::SolveSegments(float blend, const EndState& head) {
  const float give = Eased(head.SegmentGive, head, blend);
  // Even segments first, then odd ones: segments of one colour share no particle, so each pass
  // has no chain of dependent square roots and runs several times faster than a plain sweep.
  for (std::size_t piece = 0; piece < _pieceStart.size(); ++piece) {
    const std::size_t begin = _pieceStart[piece];
    const std::size_t end = PieceEnd(piece);
    for (std::size_t colour = 0; colour < 2; ++colour) {
      for (std::size_t i = begin + colour; i + 1 < end; i += 2) {
        SolveSegment(i, blend, i + 1 == head.Index ? give : 0.0f);
      }
    }
  }
}

void RopeSolver::SolveTethers(float blend, const EndState& head) {
  if (_w[0] > 0) {
    return;  // tethers only hold to a root that does not give
  }
  const Vector3 root = _x[0];
  const std::size_t end = PieceEnd(0);
  float reach = 0;
  for (std::size_t i = 1; i < end; ++i) {
    reach += _restFrom[i - 1] + (_rest[i - 1] - _restFrom[i - 1]) * blend;
    if (_w[i] <= 0) {
      continue;
    }
    const float limit = i == head.Index ? reach + Eased(head.TetherGive, head, blend) : reach;
    const Vector3 d = _x[i] - root;
    const float sq = d.SqrMagnitude();
    if (sq > limit * limit) {
      _x[i] = root + d * (limit / std::sqrt(sq));
    }
  }
}

}  // namespace engine
