// A divider of two mirrored wavy lines with a caption between them.
import QtQuick
import QtQuick.Shapes
import Vorn.Design

Row {
    id: root

    property alias text: caption.text
    property alias font: caption.font
    property color color

    WiggleLook { id: leftWave; width: root.waveWidth; fromTrailing: true }
    WiggleLook { id: rightWave; width: root.waveWidth }
    property real waveWidth: Math.max((root.width - caption.implicitWidth - leftWave.spacing * 2) / 2, 0)

    spacing: leftWave.spacing

    Shape {
        width: root.waveWidth
        height: leftWave.height
        anchors.verticalCenter: caption.verticalCenter
        ShapePath {
            strokeColor: root.color
            strokeWidth: leftWave.lineWidth
            fillColor: "transparent"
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
        width: root.waveWidth
        height: rightWave.height
        anchors.verticalCenter: caption.verticalCenter
        ShapePath {
            strokeColor: root.color
            strokeWidth: rightWave.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: rightWave.points }
        }
    }
}
