/*
 * Records drawing calls as a list of ops and later plays them back, in the same order, onto
 * another render target. Each call appends one op holding its kind, the brush colour at the time
 * of the call, up to six geometry floats, a width, and the stroke, bitmap or text it was given.
 * replay turns each op back into the matching call, using one brush of its own.
 */
#include "tools/bench/op_buffer.h"

using namespace platform;

// The colour is copied now, so a brush whose colour changes after the call leaves the recorded op
// as it was. A null brush leaves the op's default colour.
OpBuffer::Op& OpBuffer::add(Op::Kind kind, const Brush* brush) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    if (brush != nullptr) op.color = brush->GetColor();
    return op;
}

void OpBuffer::Clear(const ColorF& color) {
    add(Op::kClear, nullptr).color = color;
}

void OpBuffer::DrawLine(PointF from, PointF to, Brush* brush, float strokeWidth,
                        StrokeStyle* strokeStyle) {
    Op& op = add(Op::kLine, brush);
    op.geometry[0] = from.x;
    op.geometry[1] = from.y;
    op.geometry[2] = to.x;
    op.geometry[3] = to.y;
    op.width = strokeWidth;
    op.stroke = strokeStyle;
}

void OpBuffer::DrawEllipse(const EllipseF& e, Brush* brush, float strokeWidth,
                           StrokeStyle* strokeStyle) {
    Op& op = add(Op::kEllipse, brush);
    op.geometry[0] = e.point.x;
    op.geometry[1] = e.point.y;
    op.geometry[2] = e.radiusX;
    op.geometry[3] = e.radiusY;
    op.width = strokeWidth;
    op.stroke = strokeStyle;
}

void OpBuffer::DrawRectangle(const RectF& r, Brush* brush, float strokeWidth,
                             StrokeStyle* strokeStyle) {
    Op& op = add(Op::kRectangle, brush);
    op.geometry[0] = r.left;
    op.geometry[1] = r.top;
    op.geometry[2] = r.right;
    op.geometry[3] = r.bottom;
    op.width = strokeWidth;
    op.stroke = strokeStyle;
}

void OpBuffer::DrawRoundedRectangle(const RoundedRectF& r, Brush* brush, float strokeWidth,
                                    StrokeStyle* strokeStyle) {
    // Recorded as a rectangle first; then the op just appended is retagged and given the radii in
    // geometry[4] and geometry[5].
    DrawRectangle(r.rect, brush, strokeWidth, strokeStyle);
    Op& op = ops_.back();
    op.kind = Op::kRoundedRectangle;
    op.geometry[4] = r.radiusX;
    op.geometry[5] = r.radiusY;
}

void OpBuffer::FillEllipse(const EllipseF& e, Brush* brush) {
    // The same reuse: an ellipse with width 0 and no stroke is recorded and retagged as a fill,
    // and replay uses only its centre and radii.
    DrawEllipse(e, brush, 0.0f, nullptr);
    ops_.back().kind = Op::kFill;
}

void OpBuffer::DrawBitmap(Bitmap* bitmap, const RectF& d, float opacity,
                          BitmapInterpolation interpolation, const RectF& source) {
    Op& op = add(Op::kBitmap, nullptr);
    op.geometry[0] = d.left;
    op.geometry[1] = d.top;
    op.geometry[2] = d.right;
    op.geometry[3] = d.bottom;
    op.source = source;
    // For bitmap ops the width field carries the opacity.
    op.width = opacity;
    op.bitmap = bitmap;
    op.interpolation = interpolation;
}

void OpBuffer::DrawString(const wchar_t* text, std::uint32_t length, TextFormat* format,
                          const RectF& layout, Brush* brush) {
    Op& op = add(Op::kText, brush);
    op.geometry[0] = layout.left;
    op.geometry[1] = layout.top;
    op.geometry[2] = layout.right;
    op.geometry[3] = layout.bottom;
    op.text = text;
    op.length = length;
    op.format = format;
    // The alignment is read now because the format is shared. replay puts it back before drawing,
    // so a format changed between recording and replay still draws each string as it was recorded.
    if (format != nullptr) op.alignment = format->GetTextAlignment();
}

void OpBuffer::replay(RenderTarget& target) const {
    // One brush serves every op, with its colour reset per op. rect and ellipse are built from the
    // same four geometry values whatever the kind, and each case picks the one it needs.
    Brush brush({0, 0, 0, 1});
    for (const Op& op : ops_) {
        const float* g = op.geometry;
        const RectF rect{g[0], g[1], g[2], g[3]};
        const EllipseF ellipse{{g[0], g[1]}, g[2], g[3]};
        brush.SetColor(op.color);
        switch (op.kind) {
            case Op::kClear:
                target.Clear(op.color);
                break;
            case Op::kLine:
                target.DrawLine({g[0], g[1]}, {g[2], g[3]}, &brush, op.width, op.stroke);
                break;
            case Op::kEllipse:
                target.DrawEllipse(ellipse, &brush, op.width, op.stroke);
                break;
            case Op::kRectangle:
                target.DrawRectangle(rect, &brush, op.width, op.stroke);
                break;
            case Op::kRoundedRectangle:
                target.DrawRoundedRectangle({rect, g[4], g[5]}, &brush, op.width, op.stroke);
                break;
            case Op::kFill:
                target.FillEllipse(ellipse, &brush);
                break;
            case Op::kBitmap:
                target.DrawBitmap(op.bitmap, rect, op.width, op.interpolation, op.source);
                break;
            case Op::kText:
                if (op.format != nullptr) op.format->SetTextAlignment(op.alignment);
                target.DrawString(op.text, op.length, op.format, rect, &brush);
                break;
        }
    }
}
