/*
 * Compares two records table by table and stops at the first difference.
 */
#include "template/savable/data_source.h"

namespace framework {
namespace {

template <class T>
bool SameContent(const SavableArray<T>& a, const SavableArray<T>& b) {
  // Stands in for a null array, so null equals a zero-length array. Both branches are const
  // lvalues, so no vector is copied.
  const std::vector<T> none;
  return (a ? *a : none) == (b ? *b : none);
}

template <class T>
bool SameTable(std::uint16_t countA, const SavableArray<std::uint16_t>& idsA,
               const SavableArray<T>& valuesA, std::uint16_t countB,
               const SavableArray<std::uint16_t>& idsB, const SavableArray<T>& valuesB) {
  // The cheap count check goes first. Order matters: ids {1, 2} and {2, 1} with values swapped to
  // match hold the same pairs but compare unequal.
  return countA == countB && SameContent(idsA, idsB) && SameContent(valuesA, valuesB);
}

}  // namespace

bool operator==(const DataSource& a, const DataSource& b) {
  return SameTable(a.CountInts, a.IntIds, a.Ints, b.CountInts, b.IntIds, b.Ints) &&
         SameTable(a.CountUInts, a.UIntIds, a.UInts, b.CountUInts, b.UIntIds, b.UInts) &&
         SameTable(a.CountLong, a.LongIds, a.Longs, b.CountLong, b.LongIds, b.Longs) &&
         SameTable(a.CountULong, a.ULongIds, a.ULongs, b.CountULong, b.ULongIds, b.ULongs) &&
         SameTable(a.CountFloat, a.FloatIds, a.Floats, b.CountFloat, b.FloatIds, b.Floats) &&
         SameTable(a.CountDouble, a.DoubleIds, a.Doubles, b.CountDouble, b.DoubleIds, b.Doubles) &&
         SameTable(a.CountString, a.StringIds, a.Strings, b.CountString, b.StringIds, b.Strings);
}

}  // namespace framework
