// Both sides of a comparison are read at the same time: the models come out
// as when read one after the other, and failures name their side, the
// source's first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/schema_side.h"
#include "cli_run.h"
#include "support/model_dump.h"
#include "support/schema_fixture.h"
#include "support/synthetic_schema.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunCliArgs;

// Gives each test two schema files of different shapes plus a damaged file, all in a folder
// removed again after the test.
class BothSides : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs of the test binary out of each other's folder.
    dir_ = fs::temp_directory_path() / ("dbv_both_sides_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    source_ = Path("source.sch");
    target_ = Path("target.sch");
    // Source and target come from different builders, so each side's reading has its own content
    // and steps.
    dbv::testing::WriteSchemaFileOf(dbv::testing::SyntheticSchema({80, 30}, 2), source_);
    dbv::testing::WriteSchemaFileOf(dbv::testing::SampleSchema("7.00.623", 70), target_);
    // Written in binary mode so the bytes land as given; the file is not a valid schema file and
    // must be rejected at its header.
    std::ofstream(Path("damaged.sch"), std::ios::binary) << "PK\3\4 not a schema file";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The reference result: one file read alone, with a receiver of its own, then dumped to text so
  // two models compare as strings.
  static std::string ReadAlone(const std::string& path) {
    TSQLMessageReceiver receiver;
    auto model = SchemaFileModel(path, receiver);
    model->ReadSchema();
    return dbv::testing::DumpModel(*model);
  }

  fs::path dir_;
  std::string source_;
  std::string target_;
};

TEST_F(BothSides, ModelsReadTogetherEqualModelsReadAlone) {
  std::vector<std::string> steps;
  TSQLMessageReceiver receiver;
  // Records the caption of every step either reading reports through the shared receiver.
  receiver.OnStep = [&steps](TCustomSQLDatabase& db) { steps.push_back(db.StepCaption); };
  auto source = SchemaFileModel(source_, receiver);
  auto target = SchemaFileModel(target_, receiver);
  const TwoSideLogin login;
  // Both sides use the same receiver, so the step counts below cover both readings.
  ReadBothSides(*source, login.Source(source_), *target, login.Target(target_), receiver);
  EXPECT_EQ(dbv::testing::DumpModel(*source), ReadAlone(source_));
  EXPECT_EQ(dbv::testing::DumpModel(*target), ReadAlone(target_));
  // Every step of both readings reached the receiver, whole.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Creating Scripts"), 2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Determining dependencies"), 2);
}

TEST_F(BothSides, FailuresNameTheirSideAndTheSourceComesFirst) {
  const std::string damaged = Path("damaged.sch");
  struct Case {
    std::string source, target, side;
  };
  // When both files are damaged, only the source is named: the source fails first and ends the
  // command.
  for (const Case& c : {Case{damaged, target_, "source: "}, Case{source_, damaged, "target: "},
                        Case{damaged, damaged, "source: "}}) {
    const auto result = RunCliArgs({"compare", c.source.c_str(), c.target.c_str()});
    // Every case must end in the error status and print nothing on standard output.
    EXPECT_EQ(result.status, kExitError);
    EXPECT_EQ(result.err, "dbveltrix-cli compare: " + c.side + "damaged schema file " + damaged +
                              ": it does not start with the header of a schema file\n");
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace dbv::cli
