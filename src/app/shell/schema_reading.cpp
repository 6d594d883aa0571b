#include "shell/schema_reading.h"

#include <exception>

namespace dbv::app {

// Reads each added side on its own thread. The shared receiver routes each model's step reports to
// Step, tagged with the model's bar. Every thread emits SideEnded when it is done; the last one to
// arrive on this object's thread joins all threads and emits Finished. The first failure is kept
// and raises the shared cancel flag. Sides are added before Start, and models are taken only after
// Finished.
TSchemaReading::TSchemaReading(QObject* parent) : QObject(parent) {
  // The model is matched by address to find which bar its report belongs to.
  receiver_.OnStep = [this](TCustomSQLDatabase& db) {
    // Called on the side's own thread: copy what the window shows.
    for (const Side& side : sides_)
      if (side.Model.get() == &db)
        emit Step(side.Bar, QString::fromStdString(db.StepCaption), db.StepCount, db.StepTotal);
  };
  receiver_.CancelRequested = [this] { return cancel_.load(); };
  // Queued, so OnSideEnded always runs on this object's thread; ended_ and threads_ are touched
  // only there.
  connect(this, &TSchemaReading::SideEnded, this, &TSchemaReading::OnSideEnded, Qt::QueuedConnection);
}

TSchemaReading::~TSchemaReading() {
  // Raising the flag makes running sides stop at their next step, so the join below does not wait
  // for full reads.
  cancel_ = true;
  JoinAll();
}

void TSchemaReading::AddSide(std::unique_ptr<TSQLDatabase> model, int bar, Prepare prepare) {
  model->MessageReceiver = &receiver_;
  sides_.push_back({std::move(model), bar, std::move(prepare)});
}

void TSchemaReading::Start() {
  running_ = true;
  // Each thread holds a reference into sides_, so no side may be added once Start has run.
  for (Side& side : sides_) threads_.emplace_back([this, &side] { ReadSide(side); });
}

void TSchemaReading::Cancel() {
  if (!running_) return;
  userCancelled_ = true;
  cancel_ = true;
}

QString TSchemaReading::Error() const {
  std::lock_guard lock(errorMutex_);
  return QString::fromStdString(error_);
}

std::unique_ptr<TSQLDatabase> TSchemaReading::TakeModel(std::size_t index) {
  // Gives nullptr while reading or for an index past the end. A second take of the same side also
  // gives nullptr, since the model was moved out.
  if (running_ || index >= sides_.size()) return nullptr;
  std::unique_ptr<TSQLDatabase> model = std::move(sides_[index].Model);
  if (model) model->MessageReceiver = nullptr;
  return model;
}

void TSchemaReading::ReadSide(Side& side) {
  try {
    if (side.PrepareModel) side.PrepareModel(*side.Model);
    // The flag is checked after preparing, so a cancel that arrives during preparation skips the
    // read.
    if (!cancel_) side.Model->ReadSchema();
  } catch (const EReadCancelled&) {
  } catch (const std::exception& error) {
    // A cancelled read is not a failure: EReadCancelled is swallowed, and the side ends without an
    // error.
    Fail(error.what());
  } catch (...) {
    Fail("Reading failed for an unknown reason");
  }
  emit SideEnded();
}

void TSchemaReading::Fail(const std::string& message) {
  {
    std::lock_guard lock(errorMutex_);
    if (error_.empty()) error_ = message;
  }
  // The comparison needs both sides: the other one may stop as well.
  cancel_ = true;
}

void TSchemaReading::OnSideEnded() {
  // With two sides, the first end brings ended_ to 1 and returns; the second brings it to 2, joins
  // and finishes.
  if (++ended_ < sides_.size()) return;
  JoinAll();
  running_ = false;
  emit Finished();
}

void TSchemaReading::JoinAll() {
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

}  // namespace dbv::app
