/*
 * Leads a click through reading the cable, asking if the finding calls for it, and reading again
 * after a yes. Each call returns the next action for the caller, and a call that does not fit the
 * current stage returns an empty one and changes nothing.
 */
#include "prepare_flow.h"

namespace tamrelo::hunt {

using What = PrepareFlow::Action::What;

// Dropping both pairs here keeps a yes from one click from counting for a later one.
PrepareFlow::Action PrepareFlow::idle(Action action) {
  stage_ = Stage::Idle;
  asking_.reset();
  confirmed_.reset();
  return action;
}

PrepareFlow::Action PrepareFlow::prepareClicked(int fox, bool stepRunning) {
  if (!stepMayStart(stepRunning)) return {};
  stage_ = Stage::Reading;
  fox_ = fox;
  confirmed_.reset();
  return {What::ReadCable, 0, {}, {}};
}

PrepareFlow::Action PrepareFlow::cableRead(const HuntRecord& record, const CableFox& cable,
                                           bool stepRunning) {
  if (stage_ != Stage::Reading) return {};
  if (stepRunning) return idle({});
  const PrepareQuestion question = prepareQuestion(record, fox_, cable);
  // An empty confirmed_ equals no pair, so a first question is asked; after a yes, a changed
  // question or fox differs from the pair and is asked anew.
  if (question.kind == PrepareQuestion::Kind::None || confirmed_ == Asked{question, cable}) {
    return idle({What::Prepare, fox_, {}, {}});
  }
  stage_ = Stage::Asking;
  asking_ = Asked{question, cable};
  return {What::Ask, 0, question, cable};
}

void PrepareFlow::readRefused() {
  if (stage_ == Stage::Reading) idle({});
}

PrepareFlow::Action PrepareFlow::answered(bool yes) {
  if (stage_ != Stage::Asking) return {};
  if (!yes) return idle({});
  // The fox may have been swapped while the question was read: the cable once more.
  confirmed_ = asking_;
  asking_.reset();
  stage_ = Stage::Reading;
  return {What::ReadCable, 0, {}, {}};
}

PrepareFlow::Action PrepareFlow::newFox(const HuntRecord& record, std::optional<int> selected,
                                        const CableFox& cable, bool boxTicked,
                                        bool stepRunning) {
  if (!stepMayStart(stepRunning)) return {};
  if (!boxTicked) return {What::ClearFound, 0, {}, {}};
  // This path leaves the stage at Idle and asks no question: the decision alone starts the
  // prepare.
  const BoxDecision decision = boxDecision(record, selected, cable);
  switch (decision.what) {
    case BoxDecision::What::Prepare:
      return {What::Prepare, decision.fox, {}, {}};
    case BoxDecision::What::AlreadyDone:
      return {What::LeftAlone, decision.fox, {}, {}};
    case BoxDecision::What::Nothing:
      break;
  }
  return {What::ClearFound, 0, {}, {}};
}

void PrepareFlow::cancel() { idle({}); }

}  // namespace tamrelo::hunt
