/*
 * Picks the one sentence that describes the serial connection and cuts it to the width available.
 * connectionLineText() turns a LineState into a LineText whose parts stay separate, and
 * fittedLineText() uses those parts to decide what may be shortened. Widths come from the caller's
 * measuring function, so no font is handled here. narrowToFit is set for read-back results but not
 * read by fittedLineText(); acting on it is up to the caller.
 */
#include "connection_line_text.h"

#include "read_back_text.h"

#include <QCoreApplication>

#include <utility>
#include <variant>

namespace tamrelo::ui {
namespace {

using session::LineState;
using Port = LineState::Port;
using Why = LineState::SendNotice::Why;

const QString& ellipsis() {
  static const QString mark(QChar(0x2026));
  return mark;
}

// `sentence` (a translation with %1 where the system's reason goes) around `reason`: the
// words before it, and the reason with whatever follows it.
std::pair<QString, QString> aroundReason(const QString& sentence, const QString& reason) {
  // Split by hand instead of with arg(), so that the border between words and reason is kept for
  // shortening. A translation without %1 loses the reason.
  const qsizetype at = sentence.indexOf(QLatin1String("%1"));
  if (at < 0) return {sentence, {}};
  return {sentence.left(at), reason + sentence.mid(at + 2)};
}

// The longest start of `text` with which `fits` holds (whole characters: a surrogate
// pair is not split); fits("") is taken to hold.
QString longestStart(const QString& text, const std::function<bool(const QString&)>& fits) {
  // A binary search, so `fits` must not fail for a start and hold for a longer one. The start of
  // length `low` fits throughout, and those longer than `high` do not.
  qsizetype low = 0;
  qsizetype high = text.size();
  while (low < high) {
    // Rounded up so that the range shrinks: with low 3 and high 4, rounding down would try 3 again
    // and again.
    const qsizetype mid = (low + high + 1) / 2;
    if (fits(text.left(mid))) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  // A high surrogate at the end means the cut fell inside a pair, so its first half goes too.
  if (low > 0 && low < text.size() && text.at(low - 1).isHighSurrogate()) --low;
  return text.left(low);
}

// `name` shortened in its middle until `fits` holds; the ellipsis alone at the least.
QString shortenedInMiddle(const QString& name, const std::function<bool(const QString&)>& fits) {
  // `keep` counts the characters of the name that stay, the odd one going to the head: "ttyUSB0"
  // is first tried as "tty…SB0". An empty name gives the ellipsis at once.
  for (qsizetype keep = name.size() - 1; keep > 0; --keep) {
    const qsizetype head = (keep + 1) / 2;
    const QString shortened = name.left(head) + ellipsis() + name.right(keep - head);
    if (fits(shortened)) return shortened;
  }
  return ellipsis();
}

LineText noticeText(const LineState::SendNotice& notice) {
  const QString notSent = QCoreApplication::translate("ConnectionLine", "Nicht gesendet: ");
  switch (notice.why) {
    case Why::PortNotOpen:
      return {notSent, notice.portName,
              QCoreApplication::translate("ConnectionLine", " ist nicht offen")};
    case Why::TimedOut:
      return {notSent, notice.portName,
              QStringLiteral(" – ") +
                  QCoreApplication::translate("ConnectionLine", "Zeitüberschreitung beim Senden")};
    case Why::WriteFailed:
      break;
  }
  // The system's own words, as they came.
  return {notSent, notice.portName, QStringLiteral(" – "), false, notice.reason};
}

LineText portText(const LineState& state, const QString& noPermission) {
  const auto line = [&state](const QString& after) { return LineText{{}, state.portName, after}; };
  switch (state.port) {
    case Port::NotReported:
      // Empty on purpose: connectionLineText() tests for it and then leaves out the dash after its
      // own words.
      return {};
    case Port::Open:
      if (!state.lastReply) return line(QCoreApplication::translate("ConnectionLine", " offen"));
      return line(QCoreApplication::translate("ConnectionLine", " offen – Antwort %1")
                      .arg(state.lastReply->toString(QStringLiteral("HH:mm:ss"))));
    case Port::HungUp:
      return line(QCoreApplication::translate("ConnectionLine", " getrennt – warte auf das Gerät"));
    case Port::Closed:
      return line(QCoreApplication::translate("ConnectionLine", " geschlossen"));
    case Port::NotFound:
      return line(QCoreApplication::translate("ConnectionLine", " nicht gefunden"));
    case Port::NoPermission:
      return line(noPermission);
    case Port::InUse:
      return line(QCoreApplication::translate("ConnectionLine",
                                              " wird von einem anderen Programm benutzt"));
    case Port::NotASerialDevice:
      return line(
          QCoreApplication::translate("ConnectionLine", " ist keine serielle Schnittstelle"));
    case Port::OpenFailed:
      break;
  }
  const auto [words, reason] = aroundReason(
      QCoreApplication::translate("ConnectionLine", " lässt sich nicht öffnen: %1"), state.reason);
  // `reason` also holds whatever a translation puts after %1, so those words are cut along with
  // it.
  LineText text = line(words);
  text.reason = reason;
  return text;
}

}  // namespace

QString fittedLineText(const LineText& text, int widthPx,
                       const std::function<int(const QString&)>& advance) {
  const auto fits = [&](const QString& shown) { return advance(shown) <= widthPx; };
  if (fits(text.whole())) return text.whole();
  const QString words = text.before + text.port + text.after;
  // Trying the words with a bare ellipsis first ensures what longestStart() takes for granted,
  // that the empty start fits.
  if (!text.reason.isEmpty() && fits(words + ellipsis())) {
    const QString reason = longestStart(text.reason, [&](const QString& start) {
      return fits(words + start + ellipsis());
    });
    // Trimming avoids a gap before the ellipsis: a reason cut to "Zugriff " shows as "Zugriff…".
    return words + reason.trimmed() + ellipsis();
  }
  const QString tail = text.after + (text.reason.isEmpty() ? QString() : ellipsis());
  return text.before +
         shortenedInMiddle(text.port,
                           [&](const QString& port) { return fits(text.before + port + tail); }) +
         tail;
}

LineText connectionLineText(const LineState& state, const QString& noPermission) {
  // The order of these tests is the order of priority: each return hides the states below it,
  // including a search that found no fox.
  if (state.notice) return noticeText(*state.notice);
  if (state.check) {
    // Each alternative of the variant needs a checkText() overload, or this does not compile.
    return {std::visit([](const auto& check) { return checkText(check); }, *state.check), {}, {},
            /*narrowToFit=*/true};
  }
  if (state.port == Port::Open && state.unanswered) {
    return {QCoreApplication::translate("ConnectionLine", "Keine Antwort vom Fuchs"), {}, {}};
  }
  LineText text = portText(state, noPermission);
  if (state.noFoxFound) {
    const QString noFox = QCoreApplication::translate("ConnectionLine", "Kein Fuchs gefunden");
    // Put into `before`, the words stay whole when the line is shortened. A closed COM1 gives
    // "Kein Fuchs gefunden – COM1 geschlossen".
    text.before.prepend(text.whole().isEmpty() ? noFox : noFox + QStringLiteral(" – "));
  }
  return text;
}

}  // namespace tamrelo::ui
