#pragma once

namespace tonelark {

// The drawing surface of the waveform strip, in the words of a classic picture box.
// Coordinates are twips: x grows to the right from the left edge of the drawing area,
// y grows downward from its top edge.
class WaveCanvas {
  public:
    virtual ~WaveCanvas() = default;

    // Fills the whole surface with the background colour.
    virtual void Cls() = 0;

    // The outer size of the surface in twips, its frame included. The drawing area
    // inside the frame is a little smaller; whatever falls outside it is clipped.
    virtual float Width() const = 0;
    virtual float Height() const = 0;

    // A straight line in the foreground colour, both ends included.
    virtual void Line(float x1, float y1, float x2, float y2) = 0;

    // Brackets a run of Line calls. Between the two, a surface may hold the lines back
    // and draw them all in endLines, as long as the pixels come out as if each line
    // had been drawn in order at its own call. Every beginLines has its endLines.
    virtual void beginLines() {}
    virtual void endLines() {}
};

}  // namespace tonelark
