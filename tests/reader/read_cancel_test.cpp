// Cancelling a reading between two steps through the step receiver, and what
// a stopped reading leaves behind: no schema file, no recorded result sets,
// no work tables in the session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "reader/database.h"
#include "support/fake_connection.h"
#include "support/schema_fixture.h"

namespace dbv {
namespace {

using testing::FakeConnection;
using testing::FxSchema;

// The statements that drop the reading's two session work tables.
const std::string kDropIndexes =
    "if exists (select *\r\n"
    "           from tempdb..sysobjects\r\n"
    "           where id = object_id('tempdb..[#indexes]'))\r\n"
    "   drop table [#indexes]\r\n";
const std::string kDropUddt =
    "if exists (select *\r\n"
    "           from tempdb..sysobjects\r\n"
    "           where id = object_id('tempdb..[#uddt]'))\r\n"
    "   drop table [#uddt]\r\n";

class Folder {
 public:
  Folder() : path_(std::filesystem::temp_directory_path() / ("dbv_cancel_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::size_t Count() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::filesystem::path path_;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A model reading the sample schema from a fake server; the receiver asks to
// cancel once `cancelAfter` steps have been reported.
struct CancelledReading {
  CancelledReading(TReadMode mode, const std::string& file, std::size_t cancelAfter) {
    testing::ServeSchema(connection, testing::SampleSchema("8.00.194", 80));
    receiver.OnStep = [this](TCustomSQLDatabase& db) { steps.push_back(db.StepCaption); };
    receiver.CancelRequested = [this, cancelAfter] {
      ++questions;
      return steps.size() >= cancelAfter;
    };
    db = std::make_unique<TSQLDatabase>("SERVER1", &receiver, &connection, "[shop]");
    db->SetReadMode(mode);
    if (!file.empty()) db->SetSchemaFileName(file);
  }

  FakeConnection connection;
  TSQLMessageReceiver receiver;
  std::vector<std::string> steps;
  int questions = 0;
  std::unique_ptr<TSQLDatabase> db;
};

TEST(ReadCancel, ReadingToAFileStopsBeforeTheNextStepAndKeepsTheOldFile) {
  Folder folder;
  const std::string file = folder.File("shop.sch");
  std::ofstream(file, std::ios::binary) << "older snapshot";
  CancelledReading r(rmServerToFile, file, 6);
  EXPECT_THROW(r.db->ReadSchema(), EReadCancelled);
  // Six steps reported, the seventh was asked about and refused.
  EXPECT_EQ(r.steps.size(), 6u);
  EXPECT_EQ(r.questions, 7);
  EXPECT_EQ(r.db->SchemaStore.Count(), 0u);
  EXPECT_EQ(Contents(file), "older snapshot");
  EXPECT_EQ(folder.Count(), 1u);
  // The work tables go, so that the next reading on this session can make them again.
  ASSERT_GE(r.connection.executed.size(), 2u);
  EXPECT_EQ(r.connection.executed[r.connection.executed.size() - 2], kDropIndexes);
  EXPECT_EQ(r.connection.executed.back(), kDropUddt);
}

TEST(ReadCancel, CancellingIsNoReadErrorAndCarriesItsOwnMessage) {
  CancelledReading r(rmServer, "", 1);
  try {
    r.db->ReadSchema();
    FAIL() << "the reading went on";
  } catch (const ESchemaReadError& e) {
    FAIL() << "reported as a failure: " << e.what();
  } catch (const EReadCancelled& e) {
    EXPECT_STREQ(e.what(), "Reading cancelled");
  }
  EXPECT_EQ(r.steps, std::vector<std::string>{"Server Info"});
}

TEST(ReadCancel, ReplayOfASchemaFileStopsToo) {
  Folder folder;
  const std::string file = folder.File("shop.sch");
  {
    CancelledReading writer(rmServerToFile, file, 1000);
    writer.db->ReadSchema();
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  CancelledReading replay(rmSchemaFile, file, 3);
  EXPECT_THROW(replay.db->ReadSchema(), EReadCancelled);
  EXPECT_EQ(replay.steps, (std::vector<std::string>{"Uncompressing", "Server Info", "Options"}));
  EXPECT_TRUE(replay.connection.executed.empty());
  EXPECT_TRUE(replay.connection.queried.empty());
}

TEST(ReadCancel, ACancelAfterTheFileIsWrittenComesTooLate) {
  Folder folder;
  const std::string file = folder.File("shop.sch");
  CancelledReading r(rmServerToFile, file, 1000);
  // Ask to cancel once the compressing step has been reported: only the
  // closing report follows, after the file is in place.
  r.receiver.OnStep = [&r](TCustomSQLDatabase& db) {
    r.steps.push_back(db.StepCaption);
    if (db.StepCaption == "Compressing") r.receiver.CancelRequested = [] { return true; };
  };
  EXPECT_NO_THROW(r.db->ReadSchema());
  EXPECT_EQ(r.steps.back(), "");
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(ReadErrors, AFailedReadingDropsTheSessionWorkTables) {
  FakeConnection connection;
  FxSchema schema = testing::SampleSchema("8.00.194", 80);
  schema.tables[0].foreignKeys[0].refTable = "Gone";
  testing::ServeSchema(connection, schema);
  TSQLDatabase db("SERVER1", &connection, "[shop]");
  EXPECT_THROW(db.ReadSchema(), ESchemaReadError);
  ASSERT_GE(connection.executed.size(), 2u);
  EXPECT_EQ(connection.executed[connection.executed.size() - 2], kDropIndexes);
  EXPECT_EQ(connection.executed.back(), kDropUddt);
}

}  // namespace
}  // namespace dbv
