import QtQuick
// Under a layer's view and the size of it: a press on the view, on a control or between them,
// ends here after the view's own handlers and never reaches the dimming layer behind, so only a
// click the view does not cover closes the layer.
MouseArea {
    anchors.fill: parent
}
