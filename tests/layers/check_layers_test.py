#!/usr/bin/python3
"""The include check (scripts/check-layers) on the fixture tree beside this file: clean, it passes; with an include
planted back up (a lower folder including a higher one that includes it), it fails and names the pair and the file."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check-layers")
FIXTURE = os.path.join(HERE, "fixture")


def run(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(FIXTURE, self.root, dirs_exist_ok=True)

    def plant(self, path, include):
        with open(os.path.join(self.root, path), "a") as text:
            text.write(f'#include "{include}"\n')

    def test_the_clean_tree_passes(self):
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("Tamber/: 3 folders, 2 include directions, 0 mutual pairs", out)
        self.assertIn("_Game/: 3 folders, 3 include directions, 0 mutual pairs", out)

    def test_a_planted_include_back_fails_with_the_pair_and_its_files(self):
        # Core reaches up into Tools, which includes Core: from a file of a nested folder of Tools, too.
        self.plant("Tamber/Core/Locator.cpp", "Tamber/Tools/Linux/Back.h")
        # A popup reaching its host directly instead of through the contract.
        self.plant("_Game/MetaPopup/MetaPopup.h", "_Game/MainMenu/Home.h")
        code, out = run(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn("  Tamber/Core <-> Tamber/Tools\n", out)
        self.assertIn("    Tamber/Core -> Tamber/Tools (1 files):\n      Tamber/Core/Locator.cpp\n", out)
        self.assertIn("    Tamber/Tools -> Tamber/Core (2 files):\n      Tamber/Tools/Linux/Back.cpp\n"
                      "      Tamber/Tools/Tool.h\n", out)
        self.assertIn("  _Game/MainMenu <-> _Game/MetaPopup\n", out)
        self.assertIn("FAILED: 2 mutual folder pairs", out)

    def test_one_way_includes_and_other_layers_are_no_pair(self):
        # Tools -> Json is one more direction, never a pair; an include of another layer and a commented-out or
        # system include count for nothing.
        self.plant("Tamber/Tools/Tool.h", "Tamber/Json/Value.h")
        self.plant("Tamber/Json/Value.h", "_Game/MainMenu/Home.h")
        with open(os.path.join(self.root, "Tamber/Json/Value.h"), "a") as text:
            text.write('// #include "Tamber/Core/Locator.h"\n#include <Tamber/Core/Locator.h>\n')
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("Tamber/: 3 folders, 3 include directions, 0 mutual pairs", out)

    def test_a_longer_ring_is_a_note(self):
        self.plant("Tamber/Json/Value.h", "Tamber/Tools/Tool.h")
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertIn("note: a longer ring of includes: Core, Json, Tools", out)


if __name__ == "__main__":
    unittest.main()
