#pragma once
// The rope's particles and their solver, free of scene objects: particles along pieces (a new
// rope is one piece; every tear adds one), segments between neighbours of a piece with rest
// lengths, per-particle contact planes, and the two ends' pins or bodies. Index 0 is the root
// end, the last particle the head end.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/rope/rope_contacts.h"

namespace engine {

struct RopeSettings {
  int Substeps = 20;
  float Damping = 0.5f;        // velocity decay rate, 1/s
  float ParticleMass = 0.02f;  // kg
  float Resolution = 0.1f;     // preferred segment rest length, m
  float MinSegment = 0.05f;    // band the length cursor keeps every segment in, m
  float MaxSegment = 0.15f;
  float ParticleRadius = 0.04f;  // m
  float ContactMargin = 0.05f;   // contacts are gathered this far before touching, m
  float Friction = 0.3f;
  // How fast a body end found beyond the rope's reach at a step's start (one let go by a held
  // end that had stretched the rope, or one code jumped away) is drawn back within it, m/s.
  float ReachBackSpeed = 2.0f;
  Vector3 Gravity{0, -9.81f, 0};
};

enum class RopeEndKind { Free, Pinned, Body };

// How one end is held during the next step.
struct RopeEndInput {
  RopeEndKind Kind = RopeEndKind::Free;
  Vector3 Target;         // pinned: where the end is at the step's end; body: its pivot now
  Vector3 Velocity;       // body: the pivot's velocity now
  float InverseMass = 0;  // body: effective inverse mass at the pivot; 0 holds it like a pin
  Vector3 Gravity{0, -9.81f, 0};
  bool Placed = false;  // body: jumped to its pivot by code since the last step
};

class RopeSolver {
 public:
  // Lays particles along the polyline at spacing near the resolution. Needs two points or more.
  void Build(std::span<const Vector3> path, const RopeSettings& settings);
  bool IsBuilt() const { return !_x.empty(); }
  RopeSettings& Settings() { return _settings; }
  const RopeSettings& Settings() const { return _settings; }

  // One fixed step of dt seconds: substeps of integration, damping, distance constraints, tethers
  // to a held root, and contact planes.
  void Step(float dt, const RopeEndInput& root, const RopeEndInput& head);
  // Where a body would be after dt under gravity alone, as the physics engine integrates it.
  Vector3 FreePath(Vector3 position, Vector3 velocity, Vector3 gravity, float dt) const;

  // Refreshes each particle's contact planes from the source (one query per particle).
  void GatherContacts(IRopeContactSource& source, std::uint32_t layerMask,
                      std::span<const SceneObject* const> ignored);
  void ClearContacts();
  // The box, margins included, around the particles that take contacts; false when none does.
  bool ContactRegion(Vector3& lo, Vector3& hi) const;

  // Adds or removes rope at the cursor (a fraction of the root piece's rest length from the
  // root) so the total rest length becomes `restLength`. The change reaches the solver spread
  // over the next step's substeps. False when the root piece cannot take the change in full.
  bool SetRestLength(float restLength, float cursorFraction);

  // Breaks the most stressed segment when its mean force in the last step exceeded `resistance`
  // (newtons); both sides are re-laid at rest spacing, at rest, from the given end places (a
  // body's pivot; null keeps the end particle where it is). Returns the broken segment or -1.
  int TearOverstressed(float resistance, const Vector3* rootPlace, const Vector3* headPlace);

  // --- reading ---
  std::size_t ParticleCount() const { return _x.size(); }
  std::size_t PieceCount() const { return _pieceStart.size(); }
  std::span<const Vector3> PiecePositions(std::size_t piece) const;
  std::span<const Vector3> Positions() const { return _x; }
  std::span<const Vector3> Velocities() const { return _v; }
  float RestLength() const;
  // Length along the particles; the root and head ends may be measured to other points (a body's
  // real pivot).
  float CurrentLength(const Vector3* rootPoint, const Vector3* headPoint) const;
  bool HasSegment(std::size_t i) const;  // between particle i and i + 1
  float SegmentRest(std::size_t i) const { return _rest[i]; }
  float SegmentTension(std::size_t i) const { return _tension[i]; }  // mean force last step, N
  std::size_t HeadIndex() const { return _x.size() - 1; }
  Vector3 HeadDirection() const;  // unit, from the particle before the head towards the head
  // The fastest particle's speed at the end of the last step, m/s.
  float MaxSpeed() const;
  // The rest length the last step blended in (negative when the rope was shortened), m.
  float LastRestChange() const { return _lastRestChange; }

 private:
  // A particle's contacts for the step: the deepest with a collider that moves (a body) and the
  // deepest with fixed geometry, solved in that order, so a rope pinched between a head and the
  // crane's arm ends outside the arm and the body is left to the physics.
  struct Plane {
    Vector3 Point, Normal;
    bool Active = false;
    Vector3 FixedPoint, FixedNormal;
    bool FixedActive = false;
  };
  struct EndState {
    std::size_t Index = 0;
    bool Held = false;  // immovable during the step (pinned, or a body of no give)
    bool Body = false;  // a body particle: no rope damping, its gravity taken up front
    bool Placed = false;
    Vector3 From, To;
    // Body: how far, at the step's start, it may stand beyond its tether reach and its last
    // segment beyond its rest, m; both shrink by GiveBack over the step.
    float TetherGive = 0;
    float SegmentGive = 0;
    float GiveBack = 0;
  };

  std::size_t PieceEnd(std::size_t piece) const;
  std::size_t PieceOf(std::size_t particle) const;
  void PrepareEnd(EndState& end, std::size_t index, const RopeEndInput& in, float dt);
  void PrepareGive(EndState& head, float dt) const;
  static float Eased(float give, const EndState& end, float blend);
  void Substep(float h, float blend, float decay, const EndState& root, const EndState& head);
  void Integrate(float h, float decay, const EndState& root, const EndState& head);
  void SolveSegments(float blend, const EndState& head);
  void SolveSegment(std::size_t i, float blend, float give);
  void SolveTethers(float blend, const EndState& head);
  void SolveContacts();
  bool Queried(std::size_t particle) const;  // takes a contact plane
  void PushOut(std::size_t i, Vector3 point, Vector3 normal);
  void InsertParticle(std::size_t at, Vector3 position, Vector3 velocity);
  void RemoveParticle(std::size_t at);
  bool Lengthen(std::size_t segment, double amount);
  bool Shorten(std::size_t segment, double amount);
  std::size_t CursorSegment(float fraction) const;
  void Relay(std::size_t begin, std::size_t end, bool fromEnd);

  RopeSettings _settings;
  std::vector<Vector3> _x, _prev, _v;
  std::vector<float> _w;         // inverse mass per particle
  std::vector<float> _rest;      // rest of the segment to the next particle (0 at a piece's end)
  std::vector<float> _restFrom;  // rest at the start of the blend the next step spreads out
  std::vector<float> _tension;
  std::vector<float> _invWSum;  // per segment, for the step
  std::vector<Plane> _planes;
  std::vector<std::size_t> _pieceStart;
  std::vector<Vector3> _scratch;
  std::vector<RopeContact> _contactScratch;
  float _lastRestChange = 0;
  float _headGive = 0;           // stretch at the head still being eased out, m
  bool _headHeldBefore = false;  // the head end was held in the last step
};

}  // namespace engine
