// The layouts of the card-table rows laid on each other: where a layout places its fields,
// and, for every row record, that its written layout fits a row and that its read layout
// takes the written columns as the record says: field by field, or by the one allowance the
// record names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_row_layouts.hpp"
#include "records/card_table.hpp"
#include "records/layout_fields.hpp"

namespace {

using conv::CardRow;
using conv::ItemKind;
using conv::LayoutField;
using conv::ReadBack;

// ---- Where a layout places its fields ----------------------------------------------------

// A layout's fields as a text: each field's kind (I, F, E, A, ' for a literal) and columns;
// an A without a width shows its first column alone.
std::string fields_text(const std::vector<LayoutField>& fields) {
  std::string text;
  for (const LayoutField& field : fields) {
    if (!text.empty()) text += ", ";
    switch (field.kind) {
      case ItemKind::integer: text += "I"; break;
      case ItemKind::fixed: text += "F"; break;
      case ItemKind::exponent: text += "E"; break;
      case ItemKind::text: text += "A"; break;
      default: text += "'"; break;
    }
    text += " " + std::to_string(field.first) + "-";
    if (field.width > 0) text += std::to_string(field.first + field.width - 1);
  }
  return text;
}

struct FieldsCase {
  const char* layout;
  const char* fields;
};

void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.layout; }

class LayoutFields : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(LayoutFields, AreTheColumnsOfTheFirstRecord) {
  EXPECT_EQ(fields_text(conv::layout_fields(GetParam().layout)), GetParam().fields) << GetParam().layout;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFields,
    ::testing::Values(
        // X leaves columns between fields; scale factors take none; repeats are expanded.
        FieldsCase{"(I3,2X,F10.4,1P,2E10.4,0P,F10.4)", "I 1-3, F 6-15, E 16-25, E 26-35, F 36-45"},
        // Groups are expanded with their literals; the first "/" ends the record.
        FieldsCase{"(2('+',I2),/,I5)", "' 1-1, I 2-3, ' 4-4, I 5-6"},
        // T goes to a column, TL back from the current one.
        FieldsCase{"(T10,I2,TL5,A3)", "I 10-11, A 7-9"},
        // An A without a width ends the list: its columns are its value's.
        FieldsCase{"(A4,A,I5)", "A 1-4, A 5-"},
        // The closing parenthesis ends the first record.
        FieldsCase{"(3F9.0)", "F 1-9, F 10-18, F 19-27"},
        FieldsCase{"(I5", ""}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) { return "Case" + std::to_string(info.index); });

// ---- How a read layout lies on a written one ---------------------------------------------

// A field's kind as a reader takes it: F and E read alike.
ItemKind read_kind(ItemKind kind) { return kind == ItemKind::exponent ? ItemKind::fixed : kind; }

long long last_column(const LayoutField& field) { return field.first + field.width - 1; }

std::string columns_text(const LayoutField& field) {
  return std::to_string(field.first) + "-" + std::to_string(last_column(field));
}

// Whether the read field takes the written field: the same kind, exactly its columns.
bool takes(const LayoutField& read, const LayoutField& written) {
  return read_kind(read.kind) == read_kind(written.kind) && read.first == written.first &&
         read.width == written.width;
}

// The first read field from `from` on that does not take its written field, as a text.
std::string unmatched_field(const std::vector<LayoutField>& read, const std::vector<LayoutField>& written,
                            std::size_t from) {
  for (std::size_t i = from; i < read.size() && i < written.size(); ++i) {
    if (!takes(read[i], written[i]))
      return "read field " + std::to_string(i + 1) + " (columns " + columns_text(read[i]) +
             ") does not take written field " + std::to_string(i + 1) + " (columns " +
             columns_text(written[i]) + ")";
  }
  return "";
}

// What is wrong with the way `rows` reads back what it writes: a text that says it, or
// empty when the read layout lies on the written one as the record's ReadBack says.
std::string read_back_fault(const CardRow& rows) {
  if (rows.read_back == ReadBack::none) return rows.read.empty() ? "" : "a read layout, but no read back named";
  if (rows.read.empty()) return "a read back named, but no read layout";
  std::vector<LayoutField> written;
  std::vector<LayoutField> literals;
  for (const LayoutField& field : conv::layout_fields(rows.written))
    (field.kind == ItemKind::literal ? literals : written).push_back(field);
  const std::vector<LayoutField> read = conv::layout_fields(rows.read);
  if (written.empty() || read.empty()) return "a layout that is no notation or has no field";
  for (const LayoutField& field : read) {
    if (field.kind == ItemKind::literal) return "a literal in the read layout";
    for (const LayoutField& literal : literals) {
      if (field.first <= last_column(literal) && literal.first <= last_column(field))
        return "read field at columns " + columns_text(field) + " over the written literal at " +
               columns_text(literal);
    }
  }
  const std::string counts =
      std::to_string(read.size()) + " read fields for " + std::to_string(written.size()) + " written";
  switch (rows.read_back) {
    case ReadBack::field_by_field:
      if (read.size() != written.size()) return counts;
      return unmatched_field(read, written, 0);
    case ReadBack::leading_fields:
      if (read.size() >= written.size()) return counts + ": every written field is read";
      return unmatched_field(read, written, 0);
    case ReadBack::first_integer_with_blanks_after:
      if (read.size() != written.size() || written.size() < 2) return counts;
      if (read[0].kind != ItemKind::integer || written[0].kind != ItemKind::integer) return "the first fields are not both integers";
      if (read[0].first != written[0].first || last_column(read[0]) != written[1].first - 1 ||
          last_column(written[0]) >= last_column(read[0]))
        return "read field 1 (columns " + columns_text(read[0]) + ") is not written field 1 (columns " +
               columns_text(written[0]) + ") with the blank columns after it up to written field 2 (from column " +
               std::to_string(written[1].first) + ")";
      return unmatched_field(read, written, 1);
    case ReadBack::none:
      break;
  }
  return "";
}

// One record of the list, shown by its name.
struct RowRecord {
  const CardRow* rows;
};

void PrintTo(const RowRecord& record, std::ostream* out) { *out << record.rows->name; }

std::vector<RowRecord> every_row_record() {
  std::vector<RowRecord> records;
  for (const CardRow* rows : conv::kEveryCardRow) records.push_back({rows});
  return records;
}

class CardRowLayouts : public ::testing::TestWithParam<RowRecord> {};

TEST_P(CardRowLayouts, ReadTakesTheWrittenColumns) {
  const CardRow& rows = *GetParam().rows;
  EXPECT_EQ(read_back_fault(rows), "") << rows.name << ": written " << rows.written << ", read " << rows.read;
}

// Every field of the first record lies within a row, and a row write makes no second record.
TEST_P(CardRowLayouts, WrittenAndReadFieldsLieWithinARow) {
  const CardRow& rows = *GetParam().rows;
  for (std::string_view layout : {rows.written, rows.read}) {
    if (layout.empty()) continue;
    const std::vector<LayoutField> fields = conv::layout_fields(layout);
    ASSERT_FALSE(fields.empty()) << rows.name << ": " << layout;
    for (const LayoutField& field : fields) {
      EXPECT_GE(field.first, 1) << rows.name << ": " << layout;
      EXPECT_LE(last_column(field), conv::kCardColumns) << rows.name << ": " << layout;
    }
    EXPECT_EQ(layout.find('/'), std::string_view::npos) << rows.name << ": " << layout;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, CardRowLayouts, ::testing::ValuesIn(every_row_record()),
                         [](const ::testing::TestParamInfo<RowRecord>& info) {
                           // "10-column layer rows" is named 10ColumnLayerRows.
                           std::string name;
                           bool word_starts = true;
                           for (char c : info.param.rows->name) {
                             const unsigned char u = static_cast<unsigned char>(c);
                             if (!std::isalnum(u)) {
                               word_starts = true;
                               continue;
                             }
                             name += word_starts ? static_cast<char>(std::toupper(u)) : c;
                             word_starts = false;
                           }
                           return name;
                         });

// The list of every record holds each record of the header once.
TEST(CardRowRecords, TheListHoldsEveryRecordOfTheHeaderOnce) {
  const std::filesystem::path header =
      std::filesystem::path(CONV_SOURCE_DIR) / "src" / "cards" / "card_row_layouts.hpp";
  std::ifstream in(header);
  ASSERT_TRUE(in) << header;
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::size_t records = 0;
  for (std::size_t at = source.find("inline constexpr CardRow "); at != std::string::npos;
       at = source.find("inline constexpr CardRow ", at + 1))
    ++records;
  EXPECT_EQ(std::size(conv::kEveryCardRow), records);
  std::set<const CardRow*> distinct(std::begin(conv::kEveryCardRow), std::end(conv::kEveryCardRow));
  EXPECT_EQ(distinct.size(), records);
}

// The check itself: each way a read layout can part from its written layout is a fault,
// whichever read back the record names.
struct DriftCase {
  const char* written;
  const char* read;
  ReadBack read_back;
  const char* fault;  // how the fault text begins
};

void PrintTo(const DriftCase& c, std::ostream* out) { *out << c.written << " read by " << c.read; }

class ReadBackCheck : public ::testing::TestWithParam<DriftCase> {};

TEST_P(ReadBackCheck, FindsTheDrift) {
  const DriftCase& c = GetParam();
  const CardRow rows{.name = "drifted", .row = 1, .written = c.written, .read = c.read, .read_back = c.read_back};
  const std::string fault = read_back_fault(rows);
  EXPECT_EQ(fault.substr(0, std::string_view(c.fault).size()), c.fault) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBackCheck,
    ::testing::Values(
        // One layout of a pair changed without the other.
        DriftCase{"(2I5,2F10.1)", "(2I5,2F9.0)", ReadBack::field_by_field, "read field 3 (columns 11-19)"},
        DriftCase{"(2I5,2F10.1)", "(I5,I6,2F10.0)", ReadBack::field_by_field, "read field 2 (columns 6-11)"},
        DriftCase{"(5I5,F9.2,I5)", "(5I5,F10.0)", ReadBack::leading_fields, "read field 6 (columns 26-35)"},
        // A field of another kind over the same columns.
        DriftCase{"(2I5,2F10.1)", "(2I5,I10,F10.0)", ReadBack::field_by_field, "read field 3"},
        // A read that takes fewer or more fields than written, without or against its allowance.
        DriftCase{"(2I5,2F10.1)", "(2I5,F10.0)", ReadBack::field_by_field, "3 read fields for 4 written"},
        DriftCase{"(2I5,2F10.1)", "(2I5,2F10.0,I5)", ReadBack::field_by_field, "5 read fields for 4 written"},
        DriftCase{"(2I5,2F10.1)", "(2I5,2F10.0)", ReadBack::leading_fields, "4 read fields for 4 written"},
        // A read field over a written field and the blanks after it, without the allowance,
        // or the allowance where the read does not span them, or spans more.
        DriftCase{"(I3,2X,F10.4)", "(I5,F10.0)", ReadBack::field_by_field, "read field 1 (columns 1-5)"},
        DriftCase{"(I3,2X,F10.4)", "(I3,2X,F10.0)", ReadBack::first_integer_with_blanks_after, "read field 1"},
        DriftCase{"(I3,2X,F10.4)", "(I6,F9.0)", ReadBack::first_integer_with_blanks_after, "read field 1"},
        DriftCase{"(I3,'+',1X,F10.4)", "(I5,F10.0)", ReadBack::first_integer_with_blanks_after,
                  "read field at columns 1-5 over the written literal"},
        // A read layout without its allowance named, or the other way round.
        DriftCase{"(2I5,2F10.1)", "(2I5,2F10.0)", ReadBack::none, "a read layout, but no read back named"},
        DriftCase{"(2I5,2F10.1)", "", ReadBack::field_by_field, "a read back named, but no read layout"}),
    [](const ::testing::TestParamInfo<DriftCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
