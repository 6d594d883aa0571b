// The system types as the columns query reports them (the values sp_columns
// documents for each type) and what a conversion between two types may lose.
#include <gtest/gtest.h>

#include "model/sql_types.h"

namespace dbv {
namespace {

struct ReportedCase {
  TDeclaredType declared;
  // Each expected entry gives the four values the columns query reports for the declared type.
  TReportedType expected;  // DATA_TYPE, PRECISION, LENGTH, SCALE
};

TEST(SqlTypes, ReportedFactsAreThoseOfTheColumnsQuery) {
  // Each declared entry gives the name, then a character length, precision and scale, and a final
  // flag set where sizes are written. In the expected values, unicode types report twice their
  // character count as length, so nvarchar(40) gives 80.
  const ReportedCase cases[] = {
      {{"int", 0, 0, 0, false}, {4, 10, 4, 0}},
      {{"smallint", 0, 0, 0, false}, {5, 5, 2, 0}},
      {{"tinyint", 0, 0, 0, false}, {-6, 3, 1, 0}},
      {{"bigint", 0, 0, 0, false}, {-5, 19, 8, 0}},
      {{"bit", 0, 0, 0, false}, {-7, 1, 1, 0}},
      {{"varchar", 40, 0, 0, true}, {12, 40, 40, 0}},
      {{"char", 10, 0, 0, true}, {1, 10, 10, 0}},
      {{"nvarchar", 40, 0, 0, true}, {-9, 40, 80, 0}},
      {{"nchar", 5, 0, 0, true}, {-8, 5, 10, 0}},
      {{"varbinary", 16, 0, 0, true}, {-3, 16, 16, 0}},
      {{"decimal", 0, 10, 2, true}, {3, 10, 12, 2}},
      {{"numeric", 0, 18, 0, true}, {2, 18, 20, 0}},
      {{"money", 0, 0, 0, false}, {3, 19, 21, 4}},
      {{"smallmoney", 0, 0, 0, false}, {3, 10, 12, 4}},
      {{"datetime", 0, 0, 0, false}, {11, 23, 16, 3}},
      {{"smalldatetime", 0, 0, 0, false}, {11, 16, 16, 0}},
      {{"float", 0, 0, 0, false}, {6, 15, 8, 0}},
      {{"real", 0, 0, 0, false}, {7, 7, 4, 0}},
      {{"text", 0, 0, 0, false}, {-1, 2147483647, 2147483647, 0}},
      {{"ntext", 0, 0, 0, false}, {-10, 1073741823, 2147483646, 0}},
      {{"uniqueidentifier", 0, 0, 0, false}, {-11, 36, 16, 0}},
  };
  // Each declared type must report exactly the four listed values. SCOPED_TRACE adds the type name
  // to any failure so the failing case can be told apart.
  for (const ReportedCase& c : cases) {
    SCOPED_TRACE(c.declared.Name);
    const TReportedType facts = ReportedFacts(c.declared);
    EXPECT_EQ(facts.DataType, c.expected.DataType);
    EXPECT_EQ(facts.Precision, c.expected.Precision);
    EXPECT_EQ(facts.Length, c.expected.Length);
    EXPECT_EQ(facts.Scale, c.expected.Scale);
  }
}

TEST(SqlTypes, OmittedSizesTakeTheServersDefaults) {
  // Sizes left at zero take the server defaults: char and varchar become 1, decimal becomes 18
  // with scale 0. The name is matched regardless of case, since VARCHAR is accepted.
  EXPECT_EQ(TypeText(*CompleteSystemType({"char", 0, 0, 0, false})), "char(1)");
  EXPECT_EQ(TypeText(*CompleteSystemType({"VARCHAR", 0, 0, 0, false})), "varchar(1)");
  EXPECT_EQ(TypeText(*CompleteSystemType({"decimal", 0, 0, 0, false})), "decimal(18, 0)");
  // float with a size of 10 is written as real and with 53 as float. The unknown name money_t
  // yields no value, so the dereferences above rely on known names only.
  EXPECT_EQ(TypeText(*CompleteSystemType({"float", 10, 0, 0, true})), "real");
  EXPECT_EQ(TypeText(*CompleteSystemType({"float", 53, 0, 0, true})), "float");
  EXPECT_FALSE(CompleteSystemType({"money_t", 0, 0, 0, false}).has_value());
}

TEST(SqlTypes, StorageIsTheBytesAValueTakes) {
  // Decimal storage grows in steps with precision: 9 digits take 5 bytes, 10 take 9 and 38 take
  // 17. nvarchar(40) takes two bytes per character, 80.
  EXPECT_EQ(StorageBytes({"decimal", 0, 9, 0, true}), 5);
  EXPECT_EQ(StorageBytes({"decimal", 0, 10, 2, true}), 9);
  EXPECT_EQ(StorageBytes({"numeric", 0, 38, 0, true}), 17);
  EXPECT_EQ(StorageBytes({"nvarchar", 40, 0, 0, true}), 80);
  EXPECT_EQ(StorageBytes({"int", 0, 0, 0, false}), 4);
}

// A conversion from one type to another, whether it is explicit, and the loss text expected for
// it.
struct LossCase {
  TDeclaredType from, to;
  bool explicitConversion;
  const char* loss;
};

TEST(SqlTypes, ConversionsSayWhatTheyMayLose) {
  // An empty loss text means nothing is expected to be lost. Narrowing varchar is expected to cut
  // values when the conversion is explicit and to make them fail when it is implicit.
  const LossCase cases[] = {
      {{"varchar", 50}, {"varchar", 40}, true, "values longer than 40 characters are cut"},
      {{"varchar", 50}, {"varchar", 40}, false, "values longer than 40 characters fail"},
      {{"varchar", 10}, {"varchar", 20}, true, ""},
      {{"char", 10}, {"varchar", 10}, true, ""},
      {{"nvarchar", 20}, {"varchar", 20}, true, "characters outside the code page are replaced"},
      {{"varbinary", 16}, {"binary", 8}, true, "values longer than 8 bytes are cut"},
      {{"int"}, {"smallint"}, false, "values outside the range of smallint fail"},
      {{"int"}, {"bigint"}, false, ""},
      {{"decimal", 0, 10, 2}, {"int"}, true, "fractions are cut"},
      {{"decimal", 0, 12, 2}, {"decimal", 0, 10, 2}, true,
       "values with more than 8 digits before the decimal point fail"},
      {{"decimal", 0, 10, 4}, {"decimal", 0, 12, 2}, true, "decimals beyond 2 places are rounded"},
      {{"int"}, {"decimal", 0, 5, 0}, true, "values with more than 5 digits before the decimal point fail"},
      {{"datetime"}, {"smalldatetime"}, true, "seconds are rounded; dates outside 1900-2079 fail"},
      {{"varchar", 10}, {"int"}, true, "values that are not numbers fail"},
  };
  // The trace names both types in TypeText form so a failing case can be told apart.
  for (const LossCase& c : cases) {
    SCOPED_TRACE(TypeText(c.from) + " -> " + TypeText(c.to));
    EXPECT_EQ(ConversionLoss(c.from, c.to, c.explicitConversion), c.loss);
  }
}

}  // namespace
}  // namespace dbv
