/*
 * Pins the save file's byte layout from both sides: tables filled through SavableAPIUtils::Update
 * are written and compared with hand-built bytes, and hand-built bytes are read and compared with
 * tables. A file is seven sections in a fixed order, each a two-byte little-endian count, then the
 * values, then two-byte ids, with zeros filling it up to 256 bytes or a doubling of that. The
 * later tests cut or damage files to separate what SaveFileFormat::Read fills with defaults from
 * what it rejects with SaveFileError.
 */
#include "template/savable/save_file_format.h"

#include <string>

#include <gtest/gtest.h>

#include "savable_test_support.h"
#include "template/savable/savable_api_utils.h"
#include "template/savable/save_file_error.h"

namespace {

using framework::DataSource;
using framework::SavableAPIUtils;
using framework::SaveFileError;
using framework::SaveFileFormat;
using savable_test::Ascii;
using savable_test::Bytes;
using savable_test::Concat;
using savable_test::EmptySections;
using savable_test::PadTo;

// Update receives the count, ids and values together because the three must stay in step; starting
// from an empty table this gives a count of 1.
DataSource WithString(std::uint16_t id, const std::string& text) {
  DataSource d;
  SavableAPIUtils::Update(d.CountString, d.StringIds, d.Strings, id, text);
  return d;
}

TEST(SaveFileFormat, OneIntIsWrittenByteForByte) {
  DataSource d;
  // -1 is four FF bytes in two's complement and id 3 is 03 00, so this section takes 8 bytes; six
  // empty sections add 12, and 236 zeros of padding follow.
  SavableAPIUtils::Update<std::int32_t>(d.CountInts, d.IntIds, d.Ints, 3, -1);

  const Bytes content =
      Concat({{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00}, EmptySections(6)});
  const Bytes file = SaveFileFormat::Write(d);
  EXPECT_EQ(file, PadTo(content, 256));

  const DataSource back = SaveFileFormat::Read(file);
  EXPECT_EQ(back, d);
}

TEST(SaveFileFormat, EmptyStoreIsFourteenZerosPaddedTo256) {
  // A zero count is followed by neither values nor ids, so each section shrinks to two zero bytes
  // and the content looks the same as the padding.
  EXPECT_EQ(SaveFileFormat::Write(DataSource{}), Bytes(256, 0));
}

TEST(SaveFileFormat, EveryTableIsWrittenValuesBeforeIds) {
  DataSource d;
  // Every byte of the value and of the id differs, so a swapped byte order would show: A1A2A3A4
  // must come out as A4 A3 A2 A1, and id 0102 as 02 01.
  SavableAPIUtils::Update<std::uint32_t>(d.CountUInts, d.UIntIds, d.UInts, 0x0102, 0xA1A2A3A4u);
  SavableAPIUtils::Update<std::int64_t>(d.CountLong, d.LongIds, d.Longs, 1, -2);
  SavableAPIUtils::Update<std::uint64_t>(d.CountULong, d.ULongIds, d.ULongs, 2,
                                         0x0102030405060708u);
  SavableAPIUtils::Update<float>(d.CountFloat, d.FloatIds, d.Floats, 3, 1.0f);
  SavableAPIUtils::Update<double>(d.CountDouble, d.DoubleIds, d.Doubles, 4, -2.0);
  // The length prefix counts UTF-8 bytes, not characters: the accented letter takes two, so the
  // prefix is 3.
  SavableAPIUtils::Update<std::string>(d.CountString, d.StringIds, d.Strings, 5, "hé");

  const Bytes content = Concat({
      {0x00, 0x00},                                                              // ints
      {0x01, 0x00, 0xA4, 0xA3, 0xA2, 0xA1, 0x02, 0x01},                          // uints
      {0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00},  // longs
      {0x01, 0x00, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x02, 0x00},  // ulongs
      {0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x03, 0x00},                          // floats
      {0x01, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0xC0, 0x04, 0x00},                    // doubles
      {0x01, 0x00, 0x03, 'h', 0xC3, 0xA9, 0x05, 0x00},                           // strings (UTF-8)
  });
  const Bytes file = SaveFileFormat::Write(d);
  EXPECT_EQ(file, PadTo(content, 256));
  EXPECT_EQ(SaveFileFormat::Read(file), d);
}

TEST(SaveFileFormat, StringOf200CharactersHasTwoBytePrefix) {
  // Lengths are stored in groups of seven bits, lowest first, with the top bit set when another
  // group follows. 200 is 1 * 128 + 72, so the first byte is 72 + 128 = 0xC8 and the second is 1.
  const std::string text(200, 'x');
  const Bytes content =
      Concat({EmptySections(6), {0x01, 0x00, 0xC8, 0x01}, Ascii(text), {0x09, 0x00}});
  EXPECT_EQ(SaveFileFormat::Write(WithString(9, text)), PadTo(content, 256));
}

// Content of one string of length n: 12 (six empty sections) + 2 + prefix + n + 2.
TEST(SaveFileFormat, FileLengthIsSmallest256TimesPowerOfTwoThatHoldsContent) {
  struct Case {
    std::size_t stringLength;
    std::size_t contentLength;
    std::size_t fileLength;
  };
  // 238/239 and 494/495 sit on either side of a size step: content that fits exactly is not
  // doubled, one byte more is. 20000 needs a three-byte prefix, since two groups reach only 16383:
  // 12 + 2 + 3 + 20000 + 2 = 20019.
  const Case cases[] = {
      {0, 17, 256},    {100, 117, 256},  {238, 256, 256},    {239, 257, 512},
      {494, 512, 512}, {495, 513, 1024}, {2000, 2018, 2048}, {20000, 20019, 32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("string length " + std::to_string(c.stringLength));
    const DataSource d = WithString(1, std::string(c.stringLength, 's'));
    const Bytes file = SaveFileFormat::Write(d);
    ASSERT_EQ(file.size(), c.fileLength);
    // Id 1 ends the content with 01 00. Its high byte cannot be told from padding, so the low byte
    // is what proves where the content ends.
    EXPECT_NE(file[c.contentLength - 2], 0);  // the id's low byte is the content's second last
    EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(c.contentLength), file.end()),
              Bytes(c.fileLength - c.contentLength, 0));
    EXPECT_EQ(SaveFileFormat::Read(file), d);
  }
}

TEST(SaveFileFormat, ContentOfExactly256BytesReadsBackWhole) {
  // With no padding behind it, the last id ends on the file's last byte, so reading it must not
  // depend on anything further. Both bytes of 0x1234 are nonzero, which would expose a dropped
  // final byte.
  const std::string text(238, 'q');
  const Bytes file =
      Concat({EmptySections(6), {0x01, 0x00, 0xEE, 0x01}, Ascii(text), {0x34, 0x12}});
  ASSERT_EQ(file.size(), 256u);

  const DataSource d = SaveFileFormat::Read(file);
  ASSERT_EQ(d.CountString, 1);
  EXPECT_EQ((*d.Strings)[0], text);
  EXPECT_EQ((*d.StringIds)[0], 0x1234);
}

TEST(SaveFileFormat, ZeroLengthFileGivesSevenEmptyTables) {
  // Missing counts read as zero, so an empty file is an empty store and not an error.
  EXPECT_EQ(SaveFileFormat::Read(Bytes{}), DataSource{});
}

TEST(SaveFileFormat, BytesAfterTheStringSectionAreIgnored) {
  const Bytes file = Concat({EmptySections(7), {0xDE, 0xAD, 0xBE, 0xEF}});
  EXPECT_EQ(SaveFileFormat::Read(file), DataSource{});
}

TEST(SaveFileFormat, RepeatedIdsInAFileAreKept) {
  // Values and ids are paired by position: 10 and 20 both belong to id 7. Reading neither merges
  // nor drops the pair, and writing gives back the same bytes plus padding.
  const Bytes file = Concat({{0x02, 0x00, 10, 0, 0, 0, 20, 0, 0, 0, 7, 0, 7, 0}, EmptySections(6)});
  const DataSource d = SaveFileFormat::Read(file);
  EXPECT_EQ(*d.Ints, (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(*d.IntIds, (std::vector<std::uint16_t>{7, 7}));
  EXPECT_EQ(SaveFileFormat::Write(d), PadTo(file, 256));
}

// A file shorter than its counts: missing values and ids read as defaults, without consuming.
TEST(SaveFileFormat, ShortSectionsOtherThanIntReadAsDefaults) {
  {
    // Two uints announced, one and a half there.
    const Bytes file = Concat({EmptySections(1), {0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05}});
    // The first uint takes four bytes; the lone 05 is too short for the second uint, for an id or
    // for a later count, so all of those become 0.
    const DataSource d = SaveFileFormat::Read(file);
    EXPECT_EQ(*d.UInts, (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(*d.UIntIds, (std::vector<std::uint16_t>{0, 0}));
    EXPECT_EQ(d.CountString, 0);
  }
  {
    // Three floats announced, two bytes left: the floats are 0 and the ids take the two bytes.
    const Bytes file = Concat({EmptySections(4), {0x03, 0x00, 0x09, 0x00}});
    // If a failed float read used up the two bytes, the first id would be 0 instead of 9.
    const DataSource d = SaveFileFormat::Read(file);
    EXPECT_EQ(*d.Floats, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(*d.FloatIds, (std::vector<std::uint16_t>{9, 0, 0}));
  }
  {
    // Strings past the end of the file are empty.
    const Bytes file = Concat({EmptySections(6), {0x02, 0x00, 0x01, 'a'}});
    // Here the second string's length prefix itself is absent, which gives an empty string; a
    // prefix that promises more text than there is gets rejected instead.
    const DataSource d = SaveFileFormat::Read(file);
    EXPECT_EQ(*d.Strings, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(*d.StringIds, (std::vector<std::uint16_t>{0, 0}));
  }
  {
    // An int that is there but whose id is not.
    const Bytes file = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // Int values are the strict part of that table: this one is whole, so only its id falls back
    // to 0.
    const DataSource d = SaveFileFormat::Read(file);
    EXPECT_EQ(*d.Ints, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(*d.IntIds, (std::vector<std::uint16_t>{0}));
  }
}

TEST(SaveFileFormat, CutIntsAndStringsAreOneClearError) {
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  // Unlike the other numeric tables, an int that is missing or cut is an error. For strings, 0x80
  // asks for a next length byte that is not there, and in the last case the fifth byte still asks
  // for a sixth.
  const Case cases[] = {
      {"int value cut", {0x01, 0x00, 0xFF, 0xFF}, "end of save data"},
      {"int announced, none there", {0x02, 0x00, 0x01, 0x00, 0x00, 0x00}, "end of save data"},
      {"string runs past the end", Concat({EmptySections(6), {0x01, 0x00, 0x05, 'a', 'b'}}),
       "end of save data"},
      {"string length prefix cut", Concat({EmptySections(6), {0x01, 0x00, 0x80}}),
       "end of save data"},
      {"string length too long",
       Concat({EmptySections(6), {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}}),
       "Bad string length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The failure below is reached only when Read returns; an exception of another type passes
      // the catch and fails the test as well.
      SaveFileFormat::Read(c.file);
      ADD_FAILURE() << "no error";
    } catch (const SaveFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A fifth length byte may only carry the 32nd bit's group; anything past it is a broken file,
// not an empty string.
TEST(SaveFileFormat, ALengthPrefixWithBitsPast32IsAnError) {
  // Four groups cover bits 0 to 27, so 0x10 in the fifth lands on bit 32. Cut to 32 bits the
  // length would be 0, and the two zero bytes after it would pass as the id of an empty string.
  const Bytes overflowing =
      Concat({EmptySections(6), {0x01, 0x00, 0x80, 0x80, 0x80, 0x80, 0x10, 0x00, 0x00}});
  EXPECT_THROW(SaveFileFormat::Read(overflowing), SaveFileError);
  // 07 fills bits 28 to 30, so the prefix is well formed; the file fails because no text follows
  // it.
  const Bytes largest =
      Concat({EmptySections(6), {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}});  // 2^31 - 1
  EXPECT_THROW(SaveFileFormat::Read(largest), SaveFileError) << "runs past the end";
  // 82 00 is length 2 spread over two groups, longer than the single byte Write uses, and it must
  // still be accepted.
  const Bytes fine = Concat({EmptySections(6), {0x01, 0x00, 0x82, 0x00, 'h', 'i', 0x05, 0x00}});
  EXPECT_EQ(SaveFileFormat::Read(fine).Strings->front(), "hi") << "two groups still read";
}

}  // namespace
