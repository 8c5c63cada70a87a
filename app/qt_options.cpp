#include "qt_options.h"

#include <QLatin1StringView>

#include <algorithm>
#include <iterator>

namespace tamrelo::app {
namespace {

enum class Value {
  None,          // "-reverse"
  Next,          // "-platform offscreen"
  NextOrJoined,  // "-style Fusion" or "-style=Fusion"
};

struct QtOption {
  QLatin1StringView name;  // without its dash
  Value value;
};

// The options of QCoreApplication, QGuiApplication and QApplication and those of the
// X11 platform, as Qt documents them and as Qt 6 takes them off the command line: each
// with one dash or two, the value of most only as the next argument. On another
// platform than X11, Qt leaves the X11 ones where they stand and ignores them.
constexpr QtOption kQtOptions[] = {
    {QLatin1StringView("platform"), Value::Next},
    {QLatin1StringView("platformpluginpath"), Value::Next},
    {QLatin1StringView("platformtheme"), Value::Next},
    {QLatin1StringView("plugin"), Value::Next},
    {QLatin1StringView("qwindowgeometry"), Value::Next},
    {QLatin1StringView("qwindowicon"), Value::Next},
    {QLatin1StringView("qwindowtitle"), Value::Next},
    {QLatin1StringView("reverse"), Value::None},
    {QLatin1StringView("session"), Value::Next},
    {QLatin1StringView("qmljsdebugger"), Value::NextOrJoined},
    {QLatin1StringView("style"), Value::NextOrJoined},
    {QLatin1StringView("stylesheet"), Value::NextOrJoined},
    {QLatin1StringView("widgetcount"), Value::None},
    // X11
    {QLatin1StringView("display"), Value::Next},
    {QLatin1StringView("geometry"), Value::Next},
    {QLatin1StringView("title"), Value::Next},
    {QLatin1StringView("icon"), Value::Next},
    {QLatin1StringView("name"), Value::Next},
    {QLatin1StringView("visual"), Value::Next},
    {QLatin1StringView("nograb"), Value::None},
    {QLatin1StringView("dograb"), Value::None},
    {QLatin1StringView("sync"), Value::None},  // documented for X11; Qt 6 ignores it
};

// The Qt option `argument` names ("-style", "--style=Fusion"), if any.
const QtOption* qtOptionOf(const QString& argument) {
  QStringView name(argument);
  if (name.startsWith(u"--")) {
    name = name.sliced(2);
  } else if (name.startsWith(u'-')) {
    name = name.sliced(1);
  } else {
    return nullptr;
  }
  if (const qsizetype equals = name.indexOf(u'='); equals >= 0) name = name.first(equals);
  const auto* found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                   [&](const QtOption& option) { return option.name == name; });
  return found == std::end(kQtOptions) ? nullptr : found;
}

}  // namespace

SplitArguments splitQtOptions(const QStringList& arguments) {
  SplitArguments split;
  if (arguments.isEmpty()) return split;
  split.program << arguments.first();
  const auto fault = [&split](QtOptionFault::Kind kind, const QString& argument) {
    if (!split.fault) split.fault = QtOptionFault{kind, argument.section(u'=', 0, 0), argument};
  };
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QtOption* option = qtOptionOf(argument);
    if (option == nullptr) {
      split.program << argument;
      continue;
    }
    const bool joined = argument.contains(u'=');
    if (joined && option->value != Value::NextOrJoined) {
      // Qt leaves it in place and reads nothing from it.
      fault(option->value == Value::None ? QtOptionFault::Kind::UnwantedValue
                                         : QtOptionFault::Kind::JoinedValue,
            argument);
      continue;
    }
    if (joined || option->value == Value::None) {
      split.qt << argument;
    } else if (i + 1 == arguments.size()) {
      fault(QtOptionFault::Kind::MissingValue, argument);
    } else {
      split.qt << argument << arguments[i + 1];
      ++i;
    }
  }
  return split;
}

}  // namespace tamrelo::app
