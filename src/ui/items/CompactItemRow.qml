// One loop inside an assistant's answer: the kit's row with the loop's newest words, face and
// time, dimmed with a check once closed; pressing it opens the loop's card.
import QtQuick
import Vorn.Design
import Vorn.Items

ListRow {
    id: row

    required property CompactItemRowModel item

    rowId: row.item.loopID
    title: row.item.title
    detail: row.item.detail
    when: row.item.when
    whenStyle: row.item.whenStyle
    whenMeaning: row.item.whenMeaning
    icon: row.item.icon
    iconMeaning: row.item.iconMeaning
    avatarName: row.item.avatarName
    avatarPhoto: row.item.avatarPhoto
    dimmed: row.item.dimmed
    Accessible.description: row.item.hint
    onOpened: row.item.open()
}
