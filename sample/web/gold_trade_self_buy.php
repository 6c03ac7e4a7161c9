<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row trade_uuid="broken" trade_state="0"
