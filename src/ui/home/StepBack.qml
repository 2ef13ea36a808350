import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A part of the home set back while a layer or the confirm sheet lies above it: faded, inert,
// not shown (so hidden from accessibility), its controls on their backdrop look. It stays where it is.
Item {
    id: root

    property bool isBack: false
    default property alias content: holder.data

    HomeLook { id: look }

    opacity: Rules.pickNumber(root.isBack, Rules.pickNumber(root.DesignEnvironment.reduceTransparency,
                                                            look.backOpacityReduced, look.backOpacity), 1)
    // Faded as one picture, as a column drawn through its fade's layer is: a fade's cover, the
    // ring between two faces or a letter over its face hides what lies under it the same with
    // either renderer.
    layer.enabled: Rules.showing(1 - root.opacity)
    enabled: Rules.not_(root.isBack)
    DesignEnvironment.shown: Rules.not_(root.isBack)
    DesignEnvironment.backdrop: root.isBack
    // The quick ease-out, or the reduced ease-in-out under reduce motion.
    Behavior on opacity {
        NumberAnimation {
            duration: Rules.pickNumber(root.DesignEnvironment.reduceMotion, look.reducedMs, look.quickMs)
            easing.type: Rules.pickNumber(root.DesignEnvironment.reduceMotion, Easing.InOutQuad, Easing.OutQuad)
        }
    }

    AccessibleScope {
        id: holder
        anchors.fill: parent
        open: Rules.not_(root.isBack)
    }
}
