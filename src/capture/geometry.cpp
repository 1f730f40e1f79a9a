#include "capture/geometry.h"

#include "capture/capture.h"
#include "capture/numbers.h"
#include "ui/units.h"

#include <array>
#include <cmath>

PreviewCentreRecord PreviewCentres;

namespace {

constexpr int kDefaultWidth = 130;
constexpr int kDefaultHeight = 35;

std::array<PicBox*, 4> pictureBoxes(const Units& units)
{
    return {units.图片框1正常, units.图片框2点燃, units.图片框3按下, units.图片框4禁止};
}

std::int32_t centreOf(int start, int size)
{
    return truncateCoordinate(size / 2.0 + start);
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
    std::int32_t* centres[] = {&PreviewCentres.normalCentreY, &PreviewCentres.hotCentreY,
                               &PreviewCentres.pressedCentreY, &PreviewCentres.disabledCentreY};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        *centres[i] = centreOf(unitTop(boxes[i]), unitHeight(boxes[i]));
    units.编辑框宽度->setContent(IntegerToText(kDefaultWidth));
    units.编辑框高度->setContent(IntegerToText(kDefaultHeight));
}

void OnWidthTextChanged(Units& units)
{
    const std::int32_t width = TextToInteger(units.编辑框宽度->content());
    Button* button = units.按钮_示例;
    setUnitWidth(button, width);
    for (PicBox* box : pictureBoxes(units))
        setUnitWidth(box, width);
    // Every unit is placed by the button's half-width, as limited by the runtime.
    const int limited = unitWidth(button);
    setUnitLeft(button, centredStart(PreviewCentres.buttonCentreX, 0, limited));
    const int groupLeft = unitLeft(units.分组框1);
    for (PicBox* box : pictureBoxes(units))
        setUnitLeft(box, centredStart(PreviewCentres.buttonCentreX, groupLeft, limited));
}

void OnHeightTextChanged(Units& units)
{
    const std::int32_t height = TextToInteger(units.编辑框高度->content());
    Button* button = units.按钮_示例;
    setUnitHeight(button, height);
    for (PicBox* box : pictureBoxes(units))
        setUnitHeight(box, height);
    const int limited = unitHeight(button);
    setUnitTop(button, centredStart(PreviewCentres.buttonCentreY, 0, limited));
    // The boxes' centres are already in the group box's coordinates.
    const std::int32_t centres[] = {PreviewCentres.normalCentreY, PreviewCentres.hotCentreY,
                                    PreviewCentres.pressedCentreY, PreviewCentres.disabledCentreY};
    const auto boxes = pictureBoxes(units);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        setUnitTop(boxes[i], centredStart(centres[i], 0, limited));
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
    units.滑块条1->setPosition(kDefaultWidth);
    units.滑块条2->setPosition(kDefaultHeight);
    units.编辑框宽度->setContent(IntegerToText(kDefaultWidth));
    units.编辑框高度->setContent(IntegerToText(kDefaultHeight));
    CaptureStates(units);
}
