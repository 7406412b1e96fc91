#pragma once
// Marker base of every signal record: small value types copied when fired.
namespace framework {

struct ISignal {};

}  // namespace framework
