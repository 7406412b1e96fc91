#pragma once
// A particle rope from its root to its head. Particles are laid along the authored path (the
// Path points, or straight from Root to Head) at about Resolution apart; the scene's RopeSystem
// solves every rope in each fixed step, before the physics world. Each end is pinned to its
// transform, or coupled with the rigid body found there (a kinematic body is an immovable pin);
// an empty Head leaves the head end free. With Tearable on, a segment whose pull exceeds
// TearResistance x TearResistanceMultiplier breaks and the rope goes on in two pieces.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/rope/rope_end.h"
#include "platform/rope/rope_solver.h"

namespace engine {

class IRopeContactSource;
class Joint;

class Rope : public Component {
 public:
  // --- editor data ---
  Ref<SceneObject> Root;      // the root end's transform (or body); required
  Ref<SceneObject> Head;      // the head end's transform (or body); empty: a free end
  std::vector<Vector3> Path;  // world points from root to head; empty: Root to Head
  float Resolution = 0.1f;    // preferred segment length, m
  int Substeps = 20;
  float Damping = 0.5f;          // 1/s
  float ParticleMass = 0.02f;    // kg
  float ParticleRadius = 0.04f;  // m, for collisions
  float Friction = 0.3f;
  // 1/s: how fast the swing of a body at the head, and its motion along the rope beyond the
  // reel's, die out while the rope holds it (0: only the physics' own drag).
  float LoadDamping = 0.0f;
  // m/s: the fastest the rope takes rope in (a reel's request beyond it is only slowed); a load
  // reeled faster runs on past the reel's end. 0 or less: no limit.
  float MaxReelSpeed = 0.0f;
  bool Collide = true;              // against colliders (never triggers)
  std::int32_t CollisionMask = -1;  // layer bits; -1: every layer
  bool Tearable = false;
  // Pull a segment withstands, in newtons, before the multiplier. Chosen so that a rope reeled
  // against a held object (strain 1.7) tears at a multiplier of 1000, while the loads the game
  // hangs on a rope (a few kilograms) stay below it.
  float TearResistance = 0.1f;
  float TearResistanceMultiplier = 1.0f;
  Event OnTorn;  // after the step in which a segment broke

  static void Describe(TypeBuilder<Rope>& t);

  // Lays the particles along the path (again, if built before). False when there is no path.
  bool Build();
  bool IsBuilt() const { return _solver.IsBuilt(); }

  // Sum of the segments' rest lengths (all pieces), m.
  float RestLength() const { return _solver.RestLength(); }
  // Length along the simulated particles now, measured to the bodies' real pivots (all pieces).
  float CalculateLength() const;
  float Strain() const;  // CalculateLength / RestLength; 1 for an unbuilt rope

  // Adds or removes rope at a place (a fraction of the root piece's rest length from the root)
  // so the rest length becomes `restLength`. False when the rope cannot take it in full.
  bool SetRestLengthAt(float restLength, float fraction);

  // --- drawing ---
  std::size_t PieceCount() const { return _solver.PieceCount(); }
  std::span<const Vector3> PiecePositions(std::size_t piece) const {
    return _solver.PiecePositions(piece);
  }
  std::size_t ParticleCount() const { return _solver.ParticleCount(); }
  const RopeSolver& Solver() const { return _solver; }

  // One fixed step; called by RopeSystem with the scene's joints of this step. True when a
  // segment broke.
  bool SolveStep(float dt, IRopeContactSource* contacts, std::span<Joint* const> joints = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool BuildPath(std::vector<Vector3>& out) const;
  RopeSettings MakeSettings() const;
  void GatherContacts(IRopeContactSource& contacts);

  RopeSolver _solver;
  RopeEnd _rootEnd, _headEnd;
  std::vector<const SceneObject*> _ignored;  // per-step scratch: what contacts leave out
  float _restAtStep = -1;                    // the rest length the last step ended with
  bool _registered = false;
};

}  // namespace engine
