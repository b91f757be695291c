#pragma once

// A canvas that keeps a log of what was done to it, for checking exact coordinates.
#include <vector>

#include "display/WaveCanvas.h"

namespace tonelark::test {

struct DrawnLine {
    float x1, y1, x2, y2;
};

class RecordingCanvas : public WaveCanvas {
  public:
    enum class Call { Cls, BeginLines, Line, EndLines };

    // The waveform strip's designed size.
    RecordingCanvas() : RecordingCanvas(4455.0f, 1035.0f) {}
    RecordingCanvas(float width, float height) : width_(width), height_(height) {}

    void Cls() override {
        calls.push_back(Call::Cls);
        lines.clear();
    }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Line(float x1, float y1, float x2, float y2) override {
        calls.push_back(Call::Line);
        lines.push_back({x1, y1, x2, y2});
    }
    void beginLines() override { calls.push_back(Call::BeginLines); }
    void endLines() override { calls.push_back(Call::EndLines); }

    // Every call since the canvas was made.
    std::vector<Call> calls;
    // The lines drawn since the last Cls: what the canvas shows.
    std::vector<DrawnLine> lines;

  private:
    float width_;
    float height_;
};

}  // namespace tonelark::test
