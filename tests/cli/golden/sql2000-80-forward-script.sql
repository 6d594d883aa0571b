if (@@trancount = 0) begin transaction
go

setuser
go

use [shop2]
go

setuser
go


sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

exec sp_unbindrule '[Customers].[Status]'
go

exec sp_unbindrule '[Orders].[State]'
go

drop rule [dbo].[r_status]
go


select 
  [OrderID],
  [OrderNo],
  [Qty]
into [_TmpTable_2]
from [dbo].[OrderLines]
go

alter table [dbo].[OrderLines]
  drop constraint [FK_Lines_Orders]
go

drop table [dbo].[OrderLines]
go

create table [bob].[Customers] (
  [Id] [int] not null,
  [Note] [varchar](100) null
)
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [OrderNo] [int] not null,
  [Qty] [smallint] null
) on [ARCHIVE]
go

create rule r_status as @s in ('A', 'B')
go

set ansi_nulls OFF
set quoted_identifier OFF
go

create procedure NumProc;1 as select 1
go

create procedure NumProc;2 as select 2
go

-- Values this copy may lose:
--   [Qty] [int] null -> [smallint] null: values outside the range of smallint fail
insert into [dbo].[OrderLines] (
  [OrderID],
  [OrderNo],
  [Qty]
)
select
  [OrderID],
  [OrderNo],
  Convert([smallint], [Qty])
from _TmpTable_2
go

exec sp_bindrule '[r_status]', '[Customers].[Status]'
go

exec sp_bindrule '[r_status]', '[Orders].[State]'
go

alter table [dbo].[OrderLines]  add
  constraint [FK_Lines_Orders] foreign key
  (
    [OrderNo],
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderNo],
    [OrderID]
  )
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N'Our customers',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

drop table [_TmpTable_2]
go

while (@@trancount > 0) commit
go

