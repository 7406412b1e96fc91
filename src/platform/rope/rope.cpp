/*
 * Ties a rope component to its solver: fields become settings, a path becomes particles, and each
 * step reads the ends, gathers contacts, solves, tests for tearing and then acts on the end
 * bodies. A rope is with the scene's RopeSystem only while enabled. It is built in Start(), or
 * earlier if a step or a length request needs it. The rest length each step ends with is kept,
 * because reeling before the next step is limited against it.
 */
#include "platform/rope/rope.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/rope_system.h"

namespace engine {

void Rope::Describe(TypeBuilder<Rope>& t) {
  t.Field("Root", &Rope::Root);
  t.Field("Head", &Rope::Head);
  t.Field("Path", &Rope::Path);
  t.Field("Resolution", &Rope::Resolution);
  t.Field("Substeps", &Rope::Substeps);
  t.Field("Damping", &Rope::Damping);
  t.Field("ParticleMass", &Rope::ParticleMass);
  t.Field("ParticleRadius", &Rope::ParticleRadius);
  t.Field("Friction", &Rope::Friction);
  t.Field("LoadDamping", &Rope::LoadDamping);
  t.Field("MaxReelSpeed", &Rope::MaxReelSpeed);
  t.Field("Collide", &Rope::Collide);
  t.Field("CollisionMask", &Rope::CollisionMask);
  t.Field("Tearable", &Rope::Tearable);
  t.Positive({"Resolution", "Substeps", "ParticleMass", "ParticleRadius"});
  t.Field("TearResistance", &Rope::TearResistance);
  t.Field("TearResistanceMultiplier", &Rope::TearResistanceMultiplier);
  t.Field("OnTorn", &Rope::OnTorn);
}

// Values that would break the solver are replaced here: a substep count, mass or resolution of
// zero or less falls back to a usable one.
RopeSettings Rope::MakeSettings() const {
  RopeSettings s;
  s.Substeps = Substeps > 0 ? Substeps : 1;
  s.Damping = Damping;
  s.ParticleMass = ParticleMass > 0 ? ParticleMass : 0.02f;
  s.Resolution = Resolution > 0 ? Resolution : 0.1f;
  // The segment limits follow the resolution: 0.1 m gives 0.05 and 0.15 m.
  s.MinSegment = s.Resolution * 0.5f;
  s.MaxSegment = s.Resolution * 1.5f;
  s.ParticleRadius = ParticleRadius;
  s.Friction = Friction;
  return s;
}

bool Rope::BuildPath(std::vector<Vector3>& out) const {
  out.clear();
  // Two or more authored points win over Root and Head; a single point cannot make a rope and is
  // passed over.
  if (Path.size() >= 2) {
    out = Path;
    return true;
  }
  if (Root && Head) {
    out = {Root->Position(), Head->Position()};
    return true;
  }
  return false;
}

bool Rope::Build() {
  _ignored.reserve(16);
  std::vector<Vector3> path;
  if (!BuildPath(path)) {
    Log::Warning("Rope on " + GetSceneObject().Name() +
                 " has no path: set Root and Head, or two Path points");
    return false;
  }
  _solver.Build(path, MakeSettings());
  return true;
}

void Rope::OnEnable() {
  GetScene().GetOrAddSystem<RopeSystem>().Add(*this);
  _registered = true;
}

void Rope::OnDisable() {
  if (_registered) {
    // Uses FindSystem, not GetOrAddSystem, so that disabling a rope never creates a system just to
    // leave it.
    if (auto* system = GetScene().FindSystem<RopeSystem>()) {
      system->Remove(*this);
    }
    _registered = false;
  }
}

void Rope::Start() {
  // A step or a length request may have built the rope already; building again would lay its
  // particles afresh and lose their motion.
  if (!IsBuilt()) {
    Build();
  }
}

float Rope::CalculateLength() const {
  Vector3 rootPoint, headPoint;
  // An end that Where() cannot place is passed on as null, so its unset point is never measured
  // to.
  const bool hasRoot = _rootEnd.Where(Root.Get(), rootPoint);
  const bool hasHead = _headEnd.Where(Head.Get(), headPoint);
  return _solver.CurrentLength(hasRoot ? &rootPoint : nullptr, hasHead ? &headPoint : nullptr);
}

float Rope::Strain() const {
  const float rest = RestLength();
  // A rope with no rest length, such as an unbuilt one, reports 1 rather than dividing by zero.
  return rest > 0 ? CalculateLength() / rest : 1.0f;
}

bool Rope::SetRestLengthAt(float restLength, float fraction) {
  if (!IsBuilt() && !Build()) {
    return false;
  }
  if (MaxReelSpeed > 0 && _restAtStep >= 0) {
    // With 5 m at the last step, a limit of 2 m/s and steps of 0.02 s, the floor is 4.96 m: a
    // request for 4.5 m stops there and returns false. Measuring from the last step, not from the
    // present length, makes all requests between two steps share one allowance. Before the first
    // step there is no limit, and paying out is not limited at all.
    const float floor = _restAtStep - MaxReelSpeed * Engine::Current().GetTime().FixedDeltaTime();
    if (restLength < floor) {
      _solver.SetRestLength(std::max(floor, std::min(restLength, RestLength())), fraction);
      return false;  // slowed, not refused: the next step allows more
    }
  }
  return _solver.SetRestLength(restLength, fraction);
}

void Rope::GatherContacts(IRopeContactSource& contacts) {
  // The rope's own end objects are its attachments, not obstacles; nor is what its head holds or
  // passes through, which the rope runs into.
  _ignored.clear();
  for (const SceneObject* o :
       std::initializer_list<const SceneObject*>{Root.Get(), Head.Get(), _rootEnd.BodyObject(),
                                                 _headEnd.BodyObject(), _headEnd.JointedObject()}) {
    _ignored.push_back(o);
  }
  if (const SceneObject* head = _headEnd.BodyObject()) {
    if (const auto* body = head->GetComponent<Rigidbody>()) {
      for (const Ref<Rigidbody>& other : body->IgnoredBodies()) {
        if (const Rigidbody* o = other.Get()) {
          _ignored.push_back(&o->GetSceneObject());
        }
      }
    }
  }
  _solver.GatherContacts(contacts, static_cast<std::uint32_t>(CollisionMask), _ignored);
}

bool Rope::SolveStep(float dt, IRopeContactSource* contacts, std::span<Joint* const> joints) {
  if (!IsBuilt() && !Build()) {
    return false;
  }
  // Only these four settings follow the fields on a built rope. A new Resolution or ParticleMass
  // takes hold at the next Build().
  RopeSettings& settings = _solver.Settings();
  const RopeSettings fresh = MakeSettings();
  settings.Substeps = fresh.Substeps;
  settings.Damping = fresh.Damping;
  settings.ParticleRadius = fresh.ParticleRadius;
  settings.Friction = fresh.Friction;

  const auto positions = _solver.Positions();
  // Points out of the rope at its root, from the second particle to the first.
  const Vector3 intoRoot = (positions[0] - positions[1]).Normalized();
  // Both ends are read before contacts are gathered, since GatherContacts() asks them which
  // objects to leave out.
  const RopeEndInput root = _rootEnd.Read(Root.Get(), intoRoot, _solver, dt, joints);
  const RopeEndInput head = _headEnd.Read(Head.Get(), _solver.HeadDirection(), _solver, dt, joints);
  if (Collide && contacts) {
    GatherContacts(*contacts);
  } else {
    // Contacts of an earlier step must not go on acting once collision is switched off.
    _solver.ClearContacts();
  }
  _solver.Step(dt, root, head);
  // Kept before the tear test, as the base for the reel limit until the next step.
  _restAtStep = _solver.RestLength();
  // A segment that broke in this step held the stretch that would fling the bodies: they go on
  // as if the rope had let go at the step's start.
  const bool torn =
      Tearable && _solver.TearOverstressed(TearResistance * TearResistanceMultiplier,
                                           _rootEnd.BodyPivot(), _headEnd.BodyPivot()) >= 0;
  // At a resistance of 0.1 N and a multiplier of 1000 a segment withstands 100 N. In a step that
  // tears, neither end body is acted on.
  if (!torn) {
    _rootEnd.Apply(_solver.Positions().front(), dt);
    RopeEndDamping damping;
    // Load damping needs the rope whole: in two pieces, the root no longer holds the head. The
    // root end is applied without damping.
    if (LoadDamping > 0 && _solver.PieceCount() == 1) {
      const auto x = _solver.Positions();
      damping.Rate = LoadDamping;
      damping.Root = x.front();
      // Speed from this step's change of rest length: 0.04 m in 0.02 s is 2 m/s.
      damping.ReelSpeed = _solver.LastRestChange() / dt;
      // Held: pulled this step, or within a tenth of its length of being so.
      const std::size_t last = _solver.HeadIndex() - 1;
      // A 5 m rope counts as holding from 4.5 m between its ends, even with no tension, so a brief
      // slack near full stretch does not switch the damping off.
      damping.Held = _solver.SegmentTension(last) > 0 ||
                     Vector3::Distance(x.front(), x.back()) >= 0.9f * _solver.RestLength();
    }
    _headEnd.Apply(_solver.Positions().back(), dt, damping);
  }
  return torn;
}

}  // namespace engine
