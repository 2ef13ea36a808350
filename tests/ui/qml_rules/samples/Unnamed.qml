import QtQuick
import Vorn.Design

// The root object is named by the file's users.
VornPressable {
    id: root

    VornButton {  // expect: unnamed
        systemImage: root.symbol
        onClicked: root.open()
    }
    VornButton {
        title: root.title
    }
    RowItem {  // expect: unnamed
        opens: true
    }
    RowItem {
        sentence: root.sentence
    }
    VornSwitch {  // expect: unnamed
        isOn: root.on
    }
    VornSwitch {
        isOn: root.on
        Accessible.name: root.title
    }
    VornPressable {
        Accessible.ignored: true
    }
}
