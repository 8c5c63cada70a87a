/*
 * Holds a hunt's state behind a private implementation: begin() fills the record from a plan, and
 * the accessors hand out the record and the flags.
 */
#include "hunt.h"

#include "session.h"

#include <utility>

namespace tamrelo::session {

class Hunt::Impl {
 public:
  Impl(Session& s, QString f) : session(s), folder(std::move(f)) {}

  // Held by reference: the session must still exist whenever begin() is called.
  Session& session;
  QString folder;
  HuntRecord record;
  QString path;
  bool begun = false;
  bool watching = false;
  ConnectedFox connected;
};

Hunt::Hunt(Session& session, QString recordFolder, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>(session, std::move(recordFolder))) {}

Hunt::~Hunt() = default;

Hunt::Loaded Hunt::loadLast() { return {}; }

bool Hunt::begun() const { return impl_->begun; }

const HuntRecord& Hunt::record() const { return impl_->record; }

QString Hunt::recordPath() const { return impl_->path; }

// Replaces the earlier record as a whole. Foxes are numbered from 1: a foxCount of 3 gives rows 1,
// 2 and 3, and 0 gives none.
void Hunt::begin(const HuntPlan& plan) {
  impl_->record = HuntRecord{plan, impl_->session.now(), {}};
  for (int fox = 1; fox <= plan.foxCount; ++fox) {
    FoxRow row;
    row.fox = fox;
    impl_->record.rows.push_back(row);
  }
  // Set before the signal, so that a slot called directly by it already sees begun() as true.
  impl_->begun = true;
  emit recordChanged(0);
}

void Hunt::prepare(int /*fox*/) {}

void Hunt::check(int /*otherwiseFox*/) {}

bool Hunt::running() const { return false; }

std::optional<int> Hunt::runningFox() const { return std::nullopt; }

void Hunt::setWatching(bool on) { impl_->watching = on; }

bool Hunt::watching() const { return impl_->watching; }

const ConnectedFox& Hunt::connected() const { return impl_->connected; }

}  // namespace tamrelo::session
