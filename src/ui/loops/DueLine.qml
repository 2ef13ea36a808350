import QtQuick

// "Due" and when, in the caption font and the moment's ink.
Row {
    id: root

    property string word
    property string when
    property font font
    property color color

    topPadding: 1

    Text {
        text: root.word
        textFormat: Text.PlainText
        font: root.font
        color: root.color
    }
    Text {
        text: root.when
        textFormat: Text.PlainText
        font: root.font
        color: root.color
    }
}
