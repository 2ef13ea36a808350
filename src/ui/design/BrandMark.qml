import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums nor value types.
// qmllint disable type unqualified

// A named brand mark of the application's own images, fitted into a size × size square; a name
// without an image keeps its room and shows nothing.
Item {
    id: mark

    property string name
    property real size: 24

    implicitWidth: mark.size
    implicitHeight: mark.size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        source: Rules.brandMarkUrl(mark.name)
        sourceSize: Qt.size(mark.size * 2, mark.size * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }
}
