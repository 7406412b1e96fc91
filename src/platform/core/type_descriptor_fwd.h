#pragma once
// What a component's header needs to declare its `Describe`: the builder's name only. The
// descriptor machinery itself (type_descriptor.h) is for the .cpp that fills the description.
namespace engine {

template <class T>
class TypeBuilder;
class TypeDescriptor;

}  // namespace engine
