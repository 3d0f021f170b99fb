"""The peers' fixtures: the sample service answers on its free port, and the Skype simulator
runs in the seat and answers its control line."""

import socket


def test_sample_service_listens_on_its_own_port(service):
    assert service.running() and service.port > 0
    with socket.create_connection(("127.0.0.1", service.port), timeout=5):
        pass
    assert service.log.wait_for("listening on 127.0.0.1:%d" % service.port, timeout=5)


def test_skype_simulators_run_one_in_each_seat(skype, second_skype):
    assert skype.users() == second_skype.users() == ["demo.a", "demo.b"]
    assert skype.port != second_skype.port
