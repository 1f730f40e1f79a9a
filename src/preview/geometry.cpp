#include "preview/geometry.h"

#include "platform/limits.h"
#include "preview/numbers.h"
#include "ui/units.h"

#include <array>
#include <cmath>

PreviewCentreRecord PreviewCentres;

namespace {

std::array<PicBox*, kLookUnits.size()> pictureBoxes(const Units& units)
{
    std::array<PicBox*, kLookUnits.size()> boxes{};
    for (std::size_t i = 0; i < kLookUnits.size(); ++i)
        boxes[i] = units.*kLookUnits[i].pictureBox;
    return boxes;
}

std::int32_t centreOf(int start, int size)
{
    return truncateCoordinate(size / 2.0 + start);
}

// Gives the button and the picture boxes the size typed into the box, then
// returns the button's size as the runtime limited it: every unit is placed by
// that half-size.
int resizePreview(Units& units, void (*setSize)(QWidget*, int), int (*size)(const QWidget*), const EditBox* box)
{
    const std::int32_t typed = TextToInteger(box->content());
    setSize(units.按钮_示例, typed);
    for (PicBox* picture : pictureBoxes(units))
        setSize(picture, typed);
    return size(units.按钮_示例);
}

} // namespace

std::int32_t truncateCoordinate(double value)
{
    return static_cast<std::int32_t>(std::trunc(value));
}

std::int32_t centredStart(std::int32_t centre, std::int32_t offset, std::int32_t size)
{
    return truncateCoordinate(double(centre) - offset - size / 2.0);
}

void InitPreviewGeometry(Units& units)
{
    const Button* button = units.按钮_示例;
    PreviewCentres.buttonCentreX = centreOf(unitLeft(button), unitWidth(button));
    PreviewCentres.buttonCentreY = centreOf(unitTop(button), unitHeight(button));
    const auto boxes = pictureBoxes(units);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        PreviewCentres.pictureCentreY[i] = centreOf(unitTop(boxes[i]), unitHeight(boxes[i]));
    units.编辑框宽度->setContent(IntegerToText(kDefaultButtonWidth));
    units.编辑框高度->setContent(IntegerToText(kDefaultButtonHeight));
}

void OnWidthTextChanged(Units& units)
{
    const int limited = resizePreview(units, setUnitWidth, unitWidth, units.编辑框宽度);
    setUnitLeft(units.按钮_示例, centredStart(PreviewCentres.buttonCentreX, 0, limited));
    const int groupLeft = unitLeft(units.分组框1);
    for (PicBox* box : pictureBoxes(units))
        setUnitLeft(box, centredStart(PreviewCentres.buttonCentreX, groupLeft, limited));
}

void OnHeightTextChanged(Units& units)
{
    const int limited = resizePreview(units, setUnitHeight, unitHeight, units.编辑框高度);
    setUnitTop(units.按钮_示例, centredStart(PreviewCentres.buttonCentreY, 0, limited));
    // The boxes' centres are already in the group box's coordinates.
    const auto boxes = pictureBoxes(units);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        setUnitTop(boxes[i], centredStart(PreviewCentres.pictureCentreY[i], 0, limited));
}

void OnWidthSliderMoved(Units& units)
{
    units.编辑框宽度->setContent(IntegerToText(units.滑块条1->position()));
}

void OnHeightSliderMoved(Units& units)
{
    units.编辑框高度->setContent(IntegerToText(units.滑块条2->position()));
}

void OnRestoreDefaults(Units& units)
{
    units.滑块条1->setPosition(kDefaultButtonWidth);
    units.滑块条2->setPosition(kDefaultButtonHeight);
    units.编辑框宽度->setContent(IntegerToText(kDefaultButtonWidth));
    units.编辑框高度->setContent(IntegerToText(kDefaultButtonHeight));
}
