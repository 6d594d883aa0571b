#include "session/schema_reading.h"

#include <exception>

namespace dbv::app {

// One side: everything its work touches, shared by the reading and the work.
struct TSchemaReading::Side {
  std::unique_ptr<TSQLDatabase> Model;
  std::shared_ptr<TDbConnection> Connection;
  TSQLMessageReceiver Receiver;
  Prepare PrepareModel;
  int Bar = 0;
  // Written by the work, read once its end has come back.
  std::string Error;
};

TSchemaReading::TSchemaReading(QObject* parent) : QObject(parent), work_(this) {}

TSchemaReading::~TSchemaReading() {
  if (running_ && !userCancelled_) CancelSides();
}

void TSchemaReading::AddSide(std::unique_ptr<TSQLDatabase> model, std::shared_ptr<TDbConnection> connection, int bar,
                             Prepare prepare) {
  auto side = std::make_shared<Side>();
  side->Model = std::move(model);
  side->Connection = std::move(connection);
  side->PrepareModel = std::move(prepare);
  side->Bar = bar;
  side->Model->MessageReceiver = &side->Receiver;
  sides_.push_back(std::move(side));
}

void TSchemaReading::Start() {
  running_ = true;
  for (const std::shared_ptr<Side>& side : sides_) {
    // Called on the side's worker: the report carries copies of what the window shows.
    side->Receiver.OnStep = [channel = work_.Channel(), bar = side->Bar, this](TCustomSQLDatabase& db) {
      channel->Post([this, bar, caption = QString::fromStdString(db.StepCaption), count = db.StepCount,
                     total = db.StepTotal] { emit Step(bar, caption, count, total); });
    };
    side->Receiver.CancelRequested = [cancel = cancel_] { return cancel->load(); };
    work_.Run(
        [side, cancel = cancel_] {
          try {
            if (side->PrepareModel) side->PrepareModel(*side->Model);
            if (!*cancel) side->Model->ReadSchema();
          } catch (const EReadCancelled&) {
          } catch (const std::exception& error) {
            side->Error = error.what();
          } catch (...) {
            side->Error = "Reading failed for an unknown reason";
          }
          // The comparison needs both sides: the other one may stop as well.
          if (!side->Error.empty()) *cancel = true;
        },
        [this, side] { SideEnded(*side); });
  }
}

void TSchemaReading::Cancel() {
  if (!running_ || userCancelled_) return;
  userCancelled_ = true;
  CancelSides();
}

void TSchemaReading::CancelSides() {
  *cancel_ = true;
  for (const std::shared_ptr<Side>& side : sides_)
    if (side->Connection) side->Connection->Cancel();
}

void TSchemaReading::SideEnded(Side& side) {
  // The connection is the window's again.
  side.Connection.reset();
  side.PrepareModel = nullptr;
  if (error_.empty() && !side.Error.empty()) {
    error_ = side.Error;
    // A failing side stops the other one at once, its query too.
    CancelSides();
  }
  if (++ended_ < sides_.size()) return;
  running_ = false;
  emit Finished();
}

std::unique_ptr<TSQLDatabase> TSchemaReading::TakeModel(std::size_t index) {
  if (running_ || index >= sides_.size()) return nullptr;
  std::unique_ptr<TSQLDatabase> model = std::move(sides_[index]->Model);
  if (model) model->MessageReceiver = nullptr;
  return model;
}

}  // namespace dbv::app
