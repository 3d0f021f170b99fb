"""Fixtures of the player's scenarios: the sample service with its data server on a port of its own."""

import pytest

from support.service import SampleService
from support.waiting import wait_for_file


@pytest.fixture(scope="module")
def data_server(scenario_dir):
    """The sample service with its data server; data_base is the data server's base address."""
    port_file = scenario_dir / "service" / "data.port"
    with SampleService(scenario_dir / "service", data_port=0, data_port_file=port_file) as service:
        wait_for_file(port_file, 10, min_size=2)
        service.data_base = "http://127.0.0.1:%d/" % int(port_file.read_text())
        yield service
