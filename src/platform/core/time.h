#pragma once
// Frame timing. All durations in seconds. `DeltaTime` is scaled by `TimeScale`; the unscaled
// values are kept beside. The fixed step is 0.02 s of scaled time.
namespace engine {

class Time {
 public:
  float DeltaTime() const { return _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  // A frame longer than this is cut to it (default 1/3 s).
  float MaximumDeltaTime() const { return _maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
  // Scaled seconds since the engine started (as of this frame's start).
  double Now() const { return _time; }
  double UnscaledNow() const { return _unscaledTime; }
  double FixedTime() const { return _fixedTime; }
  // 0 before the first frame; 1 during the first.
  int FrameCount() const { return _frameCount; }
  bool InFixedStep() const { return _inFixedStep; }

 private:
  friend class Engine;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1;
  float _maximumDeltaTime = 1.0f / 3.0f;
  double _time = 0;
  double _unscaledTime = 0;
  double _fixedTime = 0;
  double _fixedAccumulator = 0;
  int _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace engine
