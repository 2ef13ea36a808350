// A divider of two mirrored wavy lines with a caption between them.
import QtQuick
import QtQuick.Shapes
import Vorn.Design

Row {
    id: root

    property alias text: caption.text
    property alias font: caption.font
    property color color

    WiggleLook { id: leftWave; available: root.width; labelWidth: caption.implicitWidth; fromTrailing: true }
    WiggleLook { id: rightWave; available: root.width; labelWidth: caption.implicitWidth }

    spacing: leftWave.spacing

    Shape {
        width: leftWave.width
        height: leftWave.height
        anchors.verticalCenter: caption.verticalCenter
        ShapePath {
            strokeColor: root.color
            strokeWidth: leftWave.lineWidth
            fillColor: leftWave.clear
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: leftWave.points }
        }
    }
    Text {
        id: caption
        textFormat: Text.PlainText
        color: root.color
    }
    Shape {
        width: leftWave.width
        height: rightWave.height
        anchors.verticalCenter: caption.verticalCenter
        ShapePath {
            strokeColor: root.color
            strokeWidth: rightWave.lineWidth
            fillColor: leftWave.clear
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: rightWave.points }
        }
    }
}
