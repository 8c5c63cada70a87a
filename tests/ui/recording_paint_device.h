/*
 * Lets a test paint with an ordinary QPainter and then read back what was written. The painter
 * gets its engine from paintEngine() and the page's size and resolution from metric(), and each
 * text item it hands over adds one entry to texts and one to faces, so the two lists run in
 * parallel by index. Shapes and pixmaps are dropped. Nothing empties the lists, so several
 * painters on one device add up.
 */
#pragma once

#include <QFontInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

namespace tamrelo::ui::test {

// A page that keeps the texts painted on it, in order, and nothing else: what a PDF
// page or a picture says, without reading a PDF back.
class RecordingPaintDevice : public QPaintDevice {
 public:
  RecordingPaintDevice(int widthPx, int heightPx, int dpi = 96)
      : widthPx_(widthPx), heightPx_(heightPx), dpi_(dpi) {}
  ~RecordingPaintDevice() override = default;

  QPaintEngine* paintEngine() const override { return &engine_; }
  const QStringList& texts() const { return engine_.texts; }
  // The face each of them was drawn in.
  const QStringList& faces() const { return engine_.faces; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return widthPx_;
      case PdmHeight:
        return heightPx_;
      case PdmWidthMM:
        // 25.4 mm to the inch, in whole numbers: 300 px at 96 dpi is 76200 / 960 = 79 mm, the
        // fraction cut off. dpi_ must not be 0.
        return widthPx_ * 254 / (dpi_ * 10);
      case PdmHeightMM:
        return heightPx_ * 254 / (dpi_ * 10);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
      texts << item.text();
      // The family the font resolves to, which can differ from the one asked for when that is not
      // installed.
      faces << QFontInfo(item.font()).family();
    }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
    QStringList faces;
  };

  int widthPx_;
  int heightPx_;
  int dpi_;
  // paintEngine() is const but must return a non-const engine, whose lists grow while painting.
  mutable Engine engine_;
};

}  // namespace tamrelo::ui::test
