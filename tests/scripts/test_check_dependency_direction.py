"""scripts/check-dependency-direction on small synthetic trees: a tree that keeps every rule
passes, and each kind of breach, added to it alone, fails with its file and line."""

import pathlib
import subprocess
import sys

import pytest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-dependency-direction"

# Every form the rules allow, side by side.
ALLOWED = {
    "platform/table/table.hpp": "#include <vector>\n",
    "platform/os/terminal.hpp": "#include <cstddef>\n",
    "platform/os/terminal_posix.cpp":
        "#include <unistd.h>\n#include \"platform/os/terminal.hpp\"\n",
    "platform/os/terminal_windows.cpp": "#include <windows.h>\n#include <io.h>\n",
    "platform/os/support.hpp": "#ifdef _WIN32\n#include <windows.h>\n#endif\n",
    "platform/time/zone_posix.cpp": "#include <time.h>\n#include <sys/time.h>\n",
    "kelvo_lib/src/task.hpp":
        "#include \"platform/table/table.hpp\"\n#include <platform/os/terminal.hpp>\n",
    "kelvo_lib/src/net/peer_posix_test_support.hpp": "#include <spawn.h>\n#include <sys/wait.h>\n",
    "kelvo_lib/src/net/client_posix_test.cpp":
        "#include \"kelvo_lib/src/net/peer_posix_test_support.hpp\"\n"
        "#if defined(__linux__)\n#endif\n",
    "kelvo_lib/src/net/client_posix_bench.cpp": "#include \"peer_posix_test_support.hpp\"\n",
    "kelvo_lib/src/net/client_windows_test.cpp": "#include <windows.h>\n",
    "kelvo/src/main.cpp":
        "#include \"kelvo_lib/src/task.hpp\"\n#include <cstdio>\n#include <stdlib.h>\n",
    "kelvo/src/main_test.cpp":
        "#include <gtest/gtest.h>\n// Not on _WIN32: a comment is no test.\n",
}

BREACHES = [
    ("platform/log/sink.cpp", "#include \"kelvo_lib/src/task.hpp\"\n", 1, "platform includes"),
    ("kelvo_lib/src/codec.cpp", "#include <vector>\n#include <kelvo/src/main.cpp>\n", 2,
     "kelvo_lib includes"),
    ("kelvo/src/body.cpp", "#include <unistd.h>\n", 1, "system header <unistd.h>"),
    ("platform/table/width.cpp", "#include <windows.h>\n", 1, "system header <windows.h>"),
    ("kelvo_lib/src/search_test.cpp", "#include <string>\n#include <sys/wait.h>\n", 2,
     "system header <sys/wait.h>"),
    ("kelvo_lib/src/bench_bench.cpp", "#include <malloc.h>\n", 1, "system header <malloc.h>"),
    ("kelvo/src/sink.cpp", "int a;\n#ifdef _WIN32\n#endif\n", 2, "tests the system (_WIN32)"),
    ("kelvo/src/parse_test.cpp", "#if X && defined(__linux__)\n#endif\n", 1,
     "tests the system (__linux__)"),
    ("platform/log/name.cpp", "#elif __MINGW32__\n", 1, "tests the system (__MINGW32__)"),
    ("kelvo/src/shell_posix.cpp", "int a;\n", 1, "code for one system"),
    ("kelvo_lib/src/net/client_test.cpp", "#include \"peer_posix_test_support.hpp\"\n", 1,
     "a header for posix only"),
    ("kelvo_lib/src/net/server_windows_test.cpp",
     "#include \"kelvo_lib/src/net/peer_posix_test_support.hpp\"\n", 1, "a header for posix only"),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def check(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)],
                          capture_output=True, text=True, check=False)


def test_a_tree_that_keeps_the_rules_passes(tmp_path):
    write_tree(tmp_path, ALLOWED)
    result = check(tmp_path)
    assert (result.returncode, result.stderr) == (0, "")


@pytest.mark.parametrize("name, text, line, finding", BREACHES,
                         ids=[breach[0] for breach in BREACHES])
def test_each_breach_fails_with_its_place(tmp_path, name, text, line, finding):
    write_tree(tmp_path, {**ALLOWED, name: text})
    result = check(tmp_path)
    assert result.returncode == 1
    findings = result.stderr.splitlines()[:-1]
    assert len(findings) == 1, result.stderr
    assert findings[0].startswith(f"{name}:{line}: ")
    assert finding in findings[0]
