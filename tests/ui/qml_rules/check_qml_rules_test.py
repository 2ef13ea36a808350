#!/usr/bin/env python3
"""Tests of check_qml_rules.py on the samples beside it: each `// expect: rule, ...` comment
names the problems its line must report, and no other line may report any."""

import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_qml_rules  # noqa: E402

SAMPLES = os.path.join(HERE, "samples")


def expected(path):
    out = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in enumerate(lines, 1):
        m = re.search(r"// expect: (.*)$", line)
        if m:
            out.extend((number, rule.strip()) for rule in m.group(1).split(","))
    return sorted(out)


class SampleTest(unittest.TestCase):
    def test_each_sample_reports_exactly_its_expected_lines(self):
        samples = sorted(f for f in os.listdir(SAMPLES) if f.endswith(".qml"))
        self.assertIn("Bad.qml", samples)
        for name in samples:
            with self.subTest(name):
                path = os.path.join(SAMPLES, name)
                found = sorted((line, rule) for line, rule, _, _ in check_qml_rules.Checker(path).run())
                self.assertEqual(found, expected(path))

    def test_reports_name_the_property_and_literal(self):
        found = check_qml_rules.Checker(os.path.join(SAMPLES, "Bad.qml")).run()
        self.assertIn((9, "number", "height", "240"), found)
        self.assertIn((13, "colour", "color", '"#1e1f24"'), found)
        self.assertIn((18, "function", "refresh", "function"), found)
        self.assertIn((14, "colour", "border.color", "Qt.rgba"), found)


class AllowListTest(unittest.TestCase):
    def folder(self, qml, allow=None, extra=None):
        tmp = tempfile.mkdtemp()
        with open(os.path.join(tmp, "View.qml"), "w") as f:
            f.write(qml)
        if allow is not None:
            with open(os.path.join(tmp, check_qml_rules.ALLOW_FILE), "w") as f:
                f.write(allow)
        for name, text in (extra or {}).items():
            with open(os.path.join(tmp, name), "w") as f:
                f.write(text)
        return tmp

    def test_an_entry_allows_its_literal_only(self):
        tmp = self.folder("import QtQuick\nItem {\n    width: 480\n    height: 480\n}\n",
                          "# layout\nView.qml | width | 480 | the window's first size\n")
        self.assertEqual(check_qml_rules.check([tmp]), [f"{tmp}/View.qml:4: number: height: 480"])

    def test_unused_and_malformed_entries_are_reported(self):
        tmp = self.folder("import QtQuick\nItem {}\n",
                          "View.qml | width | 480 | gone\nView.qml | height | 300 |\n")
        problems = check_qml_rules.check([tmp])
        self.assertEqual(len(problems), 2)
        self.assertTrue(any("expected '<file>.qml" in p for p in problems), problems)
        self.assertTrue(any("matches nothing" in p for p in problems), problems)

    def test_a_javascript_file_is_reported(self):
        tmp = self.folder("import QtQuick\nItem {}\n", extra={"logic.js": "function f() {}\n"})
        self.assertEqual(check_qml_rules.check([tmp]),
                         [f"{tmp}/logic.js: function: a JavaScript file (logic belongs in the view model)"])

    def test_a_tap_handler_is_the_kits_alone_or_listed_with_its_reason(self):
        tap = "import QtQuick\nItem {\n    TapHandler { onTapped: parent.open() }\n}\n"
        tmp = self.folder(tap)
        self.assertEqual(check_qml_rules.check([tmp]), [f"{tmp}/View.qml:3: tap: TapHandler: TapHandler"])
        listed = self.folder(tap, "View.qml | TapHandler | TapHandler | a click on the glass, no control\n")
        self.assertEqual(check_qml_rules.check([listed]), [])
        kit = self.folder(tap, extra={check_qml_rules.KIT_MARK: "import QtQuick\nItem {}\n"})
        self.assertEqual(check_qml_rules.check([kit]), [])

    def test_the_command_fails_on_problems(self):
        self.assertEqual(check_qml_rules.main(["check", os.path.join(SAMPLES, "Clean.qml")]), 0)
        self.assertEqual(check_qml_rules.main(["check", os.path.join(SAMPLES, "Bad.qml")]), 1)


if __name__ == "__main__":
    unittest.main()
