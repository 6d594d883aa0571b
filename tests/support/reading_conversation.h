#pragma once
// The conversation of one full reading of a schema from a server: every batch
// the reader sends, in order, with the result set that answers it. The batch
// texts are kept as literal files in tests/support/reading, one list of them
// per version branch (SQL Server 7.0; 2000 at level 70; 2000 at level 80),
// written out from the documented query texts and never from the reader's
// own builders. A scripted connection and the TDS test server are both fed
// from them, so a reader that sends any other text gets no answer.

#include <string>
#include <vector>

#include "schema_fixture.h"

namespace dbv::testing {

struct FxExchange {
  std::string sql;
  // Key of the answering result set in BuildResultSets; empty for a batch
  // answered without rows.
  std::string key{};
  // For a query whose text repeats: the batch sent before it that decides
  // which result set answers (the batch that filled the temporary table).
  std::string after{};
};

// One batch of a transcribed reading, as its file holds it (database [shop]).
struct FxTranscribedBatch {
  std::string file;
  std::string text;
  std::string key{};
  std::string after{};  // text of the batch named as filling the temporary table
};

// The folder of the transcribed readings.
std::string ConversationFolder();
// The exact text of one transcribed batch file of that folder.
std::string TranscribedText(const std::string& file);
// "sql7", "sql2000-level70" or "sql2000-level80": the branch the schema's
// version and level take.
std::string ConversationName(const FxSchema& schema);
// The batches of the named reading, in order, exactly as their files hold them.
std::vector<FxTranscribedBatch> TranscribedReading(const std::string& name);

// The reading of the schema's branch, with the schema's database name in
// place of [shop].
std::vector<FxExchange> ReadingConversation(const FxSchema& schema);

// The TDS test server's fixture (JSON) answering the conversation: result
// sets as typed columns and rows, statements with a row count, queries that
// fill a temporary table before selecting from it with a row count first.
// `database` is the database the server reports after login.
std::string TdsSchemaFixture(const FxSchema& schema, const std::string& tdsVersion, const std::string& database);

}  // namespace dbv::testing
