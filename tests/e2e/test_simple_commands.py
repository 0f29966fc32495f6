"""The commands that send one request and print the daemon's answer."""

from datetime import datetime, timedelta, timezone

import pytest

from daemon_double import messages, record

def sent_payloads(kelvo):
    return [entry.payload for entry in record.read(kelvo.double.record_path)
            if entry.kind == "request"]


def run_against_success(kelvo, *arguments):
    kelvo.start_daemon({"default_reply": messages.success("done")})
    result = kelvo.run(*arguments)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "done\n"
    return result


@pytest.mark.parametrize("arguments, payload_hex", [
    (["start", "3"], "a1655374617274a1657461736b73a1675461736b4964738103"),
    (["pause"], "a1655061757365a2657461736b73a16547726f75706764656661756c746477616974f4"),
    (["shutdown"], "a16e4461656d6f6e53687574646f776e68477261636566756c"),
])
def test_requests_match_their_wire_examples(kelvo, arguments, payload_hex):
    run_against_success(kelvo, *arguments)
    assert sent_payloads(kelvo) == [bytes.fromhex(payload_hex)]


@pytest.mark.parametrize("arguments, expected", [
    (["switch", "1", "2"], {"Switch": {"task_id_1": 1, "task_id_2": 2}}),
    (["stash"], {"Stash": {"tasks": {"Group": "default"}, "enqueue_at": None}}),
    (["stash", "-g", "g", "4"], {"Stash": {"tasks": {"Group": "g"}, "enqueue_at": None}}),
    (["enqueue", "5", "4"], {"Enqueue": {"tasks": {"TaskIds": [5, 4]}, "enqueue_at": None}}),
    (["start", "-a", "1"], {"Start": {"tasks": "All"}}),
    (["pause", "-w", "-g", "x"], {"Pause": {"tasks": {"Group": "x"}, "wait": True}}),
    (["send", "0", "y\\n"], {"Send": {"task_id": 0, "input": "y\\n"}}),
    (["env", "set", "1", "KEY", "value"],
     {"Env": {"Set": {"task_id": 1, "key": "KEY", "value": "value"}}}),
    (["env", "unset", "1", "KEY"], {"Env": {"Unset": {"task_id": 1, "key": "KEY"}}}),
    (["clean"], {"Clean": {"successful_only": False, "group": None}}),
    (["clean", "-s", "-g", "g"], {"Clean": {"successful_only": True, "group": "g"}}),
    (["parallel", "0"], {"Parallel": {"parallel_tasks": 0, "group": "default"}}),
    (["parallel", "3", "-g", "g"], {"Parallel": {"parallel_tasks": 3, "group": "g"}}),
])
def test_requests_carry_the_command_line(kelvo, arguments, expected):
    run_against_success(kelvo, *arguments)
    assert kelvo.requests() == [expected]


def test_enqueue_with_a_delay_in_seconds_sends_an_absolute_time(kelvo):
    before = datetime.now(timezone.utc)
    run_against_success(kelvo, "enqueue", "-d", "60", "1")
    after = datetime.now(timezone.utc)
    [request] = kelvo.requests()
    assert request["Enqueue"]["tasks"] == {"TaskIds": [1]}
    enqueue_at = datetime.fromisoformat(request["Enqueue"]["enqueue_at"])
    # A second either way for times that kelvo may round to whole seconds.
    delay, slack = timedelta(seconds=60), timedelta(seconds=1)
    assert before + delay - slack <= enqueue_at <= after + delay + slack


def test_failure_is_red_on_stderr_with_exit_code_1(kelvo):
    kelvo.start_daemon({"default_reply": messages.failure("no such task")})
    plain = kelvo.run("switch", "1", "2")
    assert (plain.returncode, plain.stdout, plain.stderr) == (1, "", "no such task\n")
    coloured = kelvo.run("--color", "always", "switch", "1", "2")
    assert coloured.stderr == "\x1b[38;5;9mno such task\x1b[0m\n"
    assert "Error:" not in coloured.stderr


def test_close_prints_nothing(kelvo):
    kelvo.start_daemon({"default_reply": messages.CLOSE})
    result = kelvo.run("clean")
    assert (result.returncode, result.stdout, result.stderr) == (0, "", "")


def test_an_unexpected_answer_is_logged_and_the_command_succeeds(kelvo):
    kelvo.start_daemon({"default_reply": messages.status()})
    result = kelvo.run("clean")
    assert result.returncode == 0
    assert "Received unhandled response message" in result.stderr


def test_parallel_without_a_count_prints_the_group_headlines(kelvo):
    groups = {"default": messages.group("Running", 1), "b": messages.group("Paused", 2)}
    kelvo.start_daemon({"replies": {"Group": messages.groups_response(groups)}})
    result = kelvo.run("parallel", "-g", "ignored")
    assert kelvo.requests() == [{"Group": "List"}]
    assert result.stdout == ('Group "b" (2 parallel): paused\n'
                             'Group "default" (1 parallel): running\n')
