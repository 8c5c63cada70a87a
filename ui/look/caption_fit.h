#pragma once

#include "caption_stretches.h"

#include <QFont>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace tamrelo::ui {

// Whether the whole of `text` shows in `widthPx` pixels in `font`: its advance, and the
// strokes that reach past the last advance (a final "t").
bool showsWhole(const QFont& font, const QString& text, int widthPx);

// The widest stretch, in percent, at which `text` in `font` shows whole in `widthPx`
// pixels, or a few percent less where the prediction of the fitting stretch errs: 100
// where it fits as it is, so that a face wider than the one the layout was drawn for
// does not cut the text off. The widest stretch tried is the proportional guess, which
// does not foresee that widths count in whole pixels, rounded to the nearest: where a
// face is narrowed as it is (no condensed face stands in), a short text may still show
// whole some percent wider. Measuring costs a font engine per stretch tried.
int fittingStretch(QFont font, const QString& text, int widthPx);

// The stretch `table` holds for a caption, if any.
std::optional<int> findBuiltStretch(std::span<const BuiltStretch> table, int fontPx, int widthPx,
                                    QStringView text);

// Whether `probe` describes the window font as `windowFont` draws it here.
bool fontMatchesProbe(const BuiltFontProbe& probe, const QFont& windowFont);

// The advance of kFontProbeText in `font`, in 1/64 px.
int probeAdvance64(const QFont& font);

}  // namespace tamrelo::ui
