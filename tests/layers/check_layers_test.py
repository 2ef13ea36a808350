#!/usr/bin/env python3
"""Tests of check_layers.py on small trees, and that the map lists the layers in its order."""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class TreeTest(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for path, text in files.items():
            full = os.path.join(folder.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        return folder.name

    def test_includes_by_table(self):
        cases = [
            # (includer, included, runs up)
            ("state/items/items_store.h", "client/api_client.h", False),
            ("state/items/items_store.h", "state/items/item_rules.h", False),
            ("state/ask/ask_model.h", "actions/item_actions.h", True),
            ("client/conversation_wire.cpp", "design/calendar.h", True),
            ("surfaces/home/home_model.cpp", "state/root/native_vorn.h", False),
            ("state/home/home_model.cpp", "surfaces/home/home_metrics.h", True),
            ("platform/linux/journal_sink.cpp", "platform/paths.h", False),
            ("platform/paths.cpp", "platform/linux/journal_sink.h", True),
            ("state/root/store_slots.h", "api/wire/loops.h", False),  # generated, never on disk
            ("runtime/log.cpp", "vorn_qml_plugins.h", False),    # outside the layers
            ("design/color.h", "ui/design/control_looks.h", True),
            ("app/main.cpp", "ui/panel/panel_entry.h", False),
        ]
        for includer, included, up in cases:
            with self.subTest(includer=includer, included=included):
                src = self.tree({includer: f'#pragma once\n\n#include <vector>\n#include "{included}"\n'})
                found = check_layers.problems(src)
                if up:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f"{includer}:4: "), found[0])
                else:
                    self.assertEqual(found, [])

    def test_reports_every_line_and_fails(self):
        src = self.tree({
            "state/a.h": '#include "actions/x.h"\n// #include "ui/y.h" is prose\n#include "surfaces/z.h"\n',
            "state/b.cpp": '#include "state/a.h"\n',
        })
        found = check_layers.problems(src)
        self.assertEqual([p.split(": ")[0] for p in found], ["state/a.h:1", "state/a.h:3"])
        self.assertEqual(check_layers.main([src]), 1)

    def test_a_clean_tree_passes(self):
        src = self.tree({"ui/home/home_entry.h": '#include "surfaces/home/home_model.h"\n'})
        self.assertEqual(check_layers.main([src]), 0)


class MapTest(unittest.TestCase):
    def test_the_map_lists_the_layers_in_the_checked_order(self):
        with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as handle:
            text = handle.read()
        section = text.split("\n## Layers", 1)[1].split("\n## ", 1)[0]
        listed = re.findall(r"^\| `src/([a-z/]+)` \|", section, re.M)
        self.assertEqual(listed, check_layers.LAYERS)


if __name__ == "__main__":
    unittest.main()
